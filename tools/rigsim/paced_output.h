// The radio's side of the line as time sees it: replies wait in a queue and leave at the
// character rate of the line (a 9600 bit/s line with ten bits a character carries 960
// characters a second), optionally cut after a given number of characters with a pause, so
// the receiver meets replies split across reads. Pure: the main loop asks what is due at a
// given time and when the next character is due.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace rigsim {

class PacedOutput {
  public:
    // charactersPerSecond 0: no pacing (everything is due at once).
    explicit PacedOutput(long charactersPerSecond = 960) : rate_(charactersPerSecond) {}

    void setRate(long charactersPerSecond) { rate_ = charactersPerSecond; }
    long rate() const { return rate_; }
    // The longest pause between the two parts of a split reply: an hour.
    static constexpr std::int64_t maxGapMs = 3'600'000;
    // splitAfter 0: replies are not cut. Otherwise each reply longer than `splitAfter`
    // characters leaves in two parts, the second `gapMs` (0 to maxGapMs) after the first.
    void setSplit(std::size_t splitAfter, std::int64_t gapMs) {
        splitAfter_ = splitAfter;
        gapMs_ = std::clamp<std::int64_t>(gapMs, 0, maxGapMs);
    }
    std::size_t splitAfter() const { return splitAfter_; }

    // Queues a reply at time `nowMs`.
    void push(const std::string& reply, std::int64_t nowMs);
    // Takes what may leave by `nowMs`.
    std::string take(std::int64_t nowMs);
    // When the next character may leave, or -1 when nothing waits.
    std::int64_t nextDueMs() const;
    bool empty() const { return pieces_.empty(); }
    // Drops everything queued (nobody listens, or the queue grew beyond reason).
    void clear() { pieces_.clear(); }
    std::size_t queuedCharacters() const;
    // The replies whose last character take() has handed out since the previous call, in
    // order, each whole (also when it left in two parts).
    std::vector<std::string> takeFinished();

  private:
    struct Piece {
        std::string text;
        std::int64_t notBeforeMs;
        // Set on the last piece of a reply: the whole reply.
        std::string endsReply;
    };
    // Pops the front piece, noting its reply as finished when it is the last piece.
    void finish(Piece& piece);

    long rate_;
    std::size_t splitAfter_ = 0;
    std::int64_t gapMs_ = 30;
    std::deque<Piece> pieces_;
    std::vector<std::string> finished_;
    // Time at which the line is free again, in microseconds.
    std::int64_t lineFreeUs_ = 0;
};

}  // namespace rigsim
