// rigsim as an Icom radio on a CI-V bus: the IC-7000 (address 70h) or the IC-7800 (6Ah). It
// cuts the bytes on the bus into frames (FEh FEh, receiver, sender, command, data, FDh) and
// answers the frames addressed to it: command 03h with the operating frequency as five BCD
// bytes, least significant first; 04h with the mode; 05h sets the frequency; anything else is
// refused (FAh). A collision answers the jam code FCh instead, a refusing radio FAh to all.
// Also the frames a logging program and the radio exchange on the line, and the transceive
// frame (command 00h) a radio sends by itself when its frequency changes. Used by rigsim's
// main loop and its logger traffic.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rig_state.h"

namespace rigsim::civ {

inline constexpr unsigned char preamble = 0xFE;
inline constexpr unsigned char endOfMessage = 0xFD;
inline constexpr unsigned char controller = 0xE0;
inline constexpr unsigned char broadcast = 0x00;
inline constexpr unsigned char ok = 0xFB;
inline constexpr unsigned char notGood = 0xFA;
inline constexpr unsigned char jam = 0xFC;

enum class Radio { Ic7000, Ic7800 };
// "ic7000", "ic7800".
std::optional<Radio> radioNamed(const std::string& name);
unsigned char addressOf(Radio radio);
// An address given in hexadecimal ("94", "A4"); nothing for a reserved one (00h, E0h, FAh up).
std::optional<unsigned char> addressNamed(const std::string& text);

// How the radio answers a frame addressed to it.
enum class Reply { Normal, Collision, Refusal };

// FEh FEh receiver sender command data FDh.
std::string frame(unsigned char to, unsigned char from, unsigned char command,
                  std::string_view data = {});
// The frequency as five BCD bytes, least significant first (digits above 1 GHz dropped).
std::string bcdFrequency(std::int64_t hz);

// The radio's answer to one whole frame (see FrameSplitter), or nothing when the frame is not
// addressed to it.
std::string answer(unsigned char address, RigState& state, std::string_view frame, Reply reply);
// Command 00h to everyone with the operating frequency.
std::string transceiveFrame(unsigned char address, const RigState& state);

// One round of a logging program polling the radio: its request for the frequency and the
// radio's answer, then its request for the mode and the answer.
std::vector<std::string> loggerRound(unsigned char address, const RigState& state);

// Whether a text on the line is a frame that carries a frequency (command 03h or 00h with
// five data bytes); its bytes in hexadecimal ("FE FE E0 70 03 00 50 19 14 00 FD").
bool carriesFrequency(std::string_view text);
std::string hexBytes(std::string_view text);

// Cuts the bus's bytes into whole frames, from the preamble to FDh. Bytes outside a frame are
// skipped; a frame longer than `limit` bytes is dropped, so noise cannot grow memory.
class FrameSplitter {
  public:
    explicit FrameSplitter(std::size_t limit = 64) : limit_(limit) {}
    std::vector<std::string> feed(std::string_view chunk);

  private:
    std::size_t limit_;
    std::string pending_;
};

}  // namespace rigsim::civ
