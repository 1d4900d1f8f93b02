// The simulator's two halves of the line. CommandSplitter cuts the received bytes into
// command lines at CR or LF (the controller ends commands with CR LF, and its meter start
// burst separates commands by CR); a line that grows beyond a bound is dropped. PacedOutput
// holds the replies and lets them leave at the line's character rate, optionally cut at
// chosen offsets with a pause, so the receiver sees them arrive in pieces. Both are pure.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace ampsim {

class CommandSplitter {
  public:
    static constexpr std::size_t maxLine = 256;
    // Takes received bytes; returns the complete command lines among them.
    std::vector<std::string> take(const std::string& bytes);

    // A complete line and when its first byte arrived (for an empty line, its terminator).
    struct Line {
        std::string text;
        std::int64_t firstByteAt;
    };
    // As take(), for bytes that arrived at `arrivedAt` (any unit the caller keeps to).
    std::vector<Line> takeLines(const std::string& bytes, std::int64_t arrivedAt);
    // Lines dropped for being too long.
    int overlong() const { return overlong_; }

  private:
    std::string pending_;
    std::int64_t pendingSince_ = 0;
    bool discarding_ = false;
    int overlong_ = 0;
};

class PacedOutput {
  public:
    // msPerCharacter 0: no pacing. splitAt: offsets within each reply after which it pauses.
    PacedOutput(double msPerCharacter, std::vector<std::size_t> splitAt, std::int64_t pauseMs);

    void push(const std::string& reply, std::int64_t nowMs);
    // What may be written by `nowMs`.
    std::string take(std::int64_t nowMs);
    // When the next byte may leave, or -1 when nothing waits.
    std::int64_t nextDueMs() const;
    bool empty() const { return pieces_.empty(); }

  private:
    struct Piece {
        std::string bytes;
        std::int64_t notBeforeMs;
    };
    double msPerCharacter_;
    std::vector<std::size_t> splitAt_;
    std::int64_t pauseMs_;
    std::deque<Piece> pieces_;
    double lineFreeAt_ = 0;  // when the line has sent everything handed out so far
};

}  // namespace ampsim
