// The Icom CI-V line as Dovrel sees it: the addresses (the radio's, by mode or from the
// operator's setting, and the controller's own E0h), the request for the operating frequency
// (command 03h) and the trace that shows every received byte as " ; " and its upper-case
// hexadecimal without leading zeros in the diagnostic boxes. The trace keeps only its newest
// characters, cut at a byte's beginning, so a line that never answers cannot grow it without
// end. Used by the transceiver port (Timer5 and the receive event) and the window's settings.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace dovrel::civ {

inline constexpr unsigned char controllerAddress = 0xE0;
inline constexpr unsigned char broadcastAddress = 0x00;
inline constexpr unsigned char transceiveCommand = 0x00;
inline constexpr unsigned char readFrequencyCommand = 0x03;
inline constexpr unsigned char refusal = 0xFA;  // the radio's "not good"

// The radio a CI-V mode talks to by default: the IC-7000 (70h) in modes 6 and 7, the IC-7800
// (6Ah) in 8 and 9; nothing in other modes.
std::optional<unsigned char> defaultAddressOfMode(int mode);

// An address as the operator writes it: two hexadecimal digits ("94", "a4"), blanks around
// allowed. Addresses the bus reserves (00h broadcast, E0h this controller, FAh and above for
// the codes and the preamble) are no radio's: nothing.
std::optional<unsigned char> parseAddress(std::string_view text);
// Two upper-case hexadecimal digits.
std::string addressText(unsigned char address);

// FEh FEh address E0h 03h FDh.
std::string requestFrame(unsigned char address);

// The newest characters the trace keeps: about a thousand bytes of traffic.
inline constexpr std::size_t traceLimit = 4096;

// Appends " ; XX" for each byte; then, beyond `limit`, drops the oldest bytes whole.
void appendToTrace(std::string& trace, std::string_view bytes, std::size_t limit = traceLimit);

}  // namespace dovrel::civ
