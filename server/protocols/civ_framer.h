// Cuts the bytes of a CI-V bus into frames: FEh FEh, receiver, sender, command, data, FDh.
// Whatever lies between frames is skipped; a preamble in the middle of a frame starts a new
// one (no address or BCD byte is FEh), a jam code FCh (two controllers sent at once) drops the
// frame it falls in, and a frame longer than `frameLimit` bytes is noise and dropped, so no
// line can grow the framer's memory. A frame may arrive in any number of reads. Used by the
// transceiver port's receive event in the CI-V modes; the fuzz target drives it with any bytes.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace dovrel::civ {

inline constexpr unsigned char preamble = 0xFE;
inline constexpr unsigned char endOfMessage = 0xFD;
inline constexpr unsigned char jam = 0xFC;

struct Frame {
    unsigned char to = 0;
    unsigned char from = 0;
    unsigned char command = 0;
    std::string data;  // sub-command and data bytes, between the command and FDh
};

class Framer {
  public:
    // Receiver, sender, command and data: more than this is no frame.
    static constexpr std::size_t frameLimit = 64;

    // Takes the next bytes of the line; `onFrame` runs once for each frame they complete, in
    // order.
    void feed(std::string_view bytes, const std::function<void(const Frame&)>& onFrame);
    // Forgets a frame begun but not ended (the line was closed or changed).
    void reset();

  private:
    enum class State { Outside, OnePreamble, InFrame };
    State state_ = State::Outside;
    std::string body_;  // receiver, sender, command, data of the frame being received
};

}  // namespace dovrel::civ
