// The Icom CI-V line as Dovrel sees it: the request for the operating frequency (command 03h
// from the controller address E0h), the trace that writes every received byte as " ; " and
// its upper-case hexadecimal without leading zeros, and the fixed texts the decoders match in
// that trace for the IC-7000 (address 70h) and the IC-7800 (6Ah). The trace keeps only its
// newest characters, cut at a byte's beginning, so a line that never answers cannot grow it
// without end. Used by the transceiver port (Timer5 and the receive event) and the decoders.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dovrel::civ {

inline constexpr unsigned char controllerAddress = 0xE0;
inline constexpr unsigned char readFrequencyCommand = 0x03;

// What the decoders look for in the trace of one radio, blanks included.
struct RadioTexts {
    unsigned char address;
    // The request as the bus echoes it and the radio's answer header: 55 characters.
    const char* polledHeader;
    // The answer header alone (radio to controller, command 3): 26 characters.
    const char* answerHeader;
    // The end of the answer header: "; <address> ; 3 ;".
    const char* answerTail;
};

inline constexpr RadioTexts ic7000{
    0x70,
    " ; FE ; FE ; 70 ; E0 ; 3 ; FD ; FE ; FE ; E0 ; 70 ; 3 ;",
    " ; FE ; FE ; E0 ; 70 ; 3 ;",
    "; 70 ; 3 ;",
};
inline constexpr RadioTexts ic7800{
    0x6A,
    " ; FE ; FE ; 6A ; E0 ; 3 ; FD ; FE ; FE ; E0 ; 6A ; 3 ;",
    " ; FE ; FE ; E0 ; 6A ; 3 ;",
    "; 6A ; 3 ;",
};
// The end of a frame, in the trace of either radio.
inline constexpr const char* endMark = "; FD";

// The radio of a CI-V mode: the IC-7000 in modes 6 and 7, the IC-7800 in 8 and 9, none else.
const RadioTexts* radioOfMode(int mode);

// FEh FEh address E0h 03h FDh.
std::string requestFrame(unsigned char address);

// The newest characters the trace keeps: about a thousand bytes of traffic.
inline constexpr std::size_t traceLimit = 4096;

// Appends " ; XX" for each byte; then, beyond `limit`, drops the oldest bytes whole.
void appendToTrace(std::string& trace, std::string_view bytes, std::size_t limit = traceLimit);

}  // namespace dovrel::civ
