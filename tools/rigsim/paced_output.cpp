/*
 * Turns queued replies into timed output. push() adds each reply as one or two pieces, each with
 * the earliest time it may start. take() hands out characters only as far as the line's rate
 * allows by the given time, and finish() records a reply once its last piece has gone. lineFreeUs_
 * carries the pacing from one take() call to the next, and nextDueMs() reads it.
 */
#include "paced_output.h"

#include <algorithm>
#include <utility>

namespace rigsim {

void PacedOutput::push(const std::string& reply, std::int64_t nowMs) {
    if (reply.empty())
        return;
    const std::int64_t start =
        pieces_.empty() ? nowMs : std::max(nowMs, pieces_.back().notBeforeMs);
    if (splitAfter_ > 0 && reply.size() > splitAfter_) {
        pieces_.push_back({reply.substr(0, splitAfter_), start, {}});
        // Only the second part carries the whole reply, so takeFinished() reports it once. With
        // splitAfter_ 5 and a 30 ms gap, "FA00014195000;" pushed at 100 leaves "FA000" at 100 and
        // the rest at 130.
        pieces_.push_back({reply.substr(splitAfter_), start + gapMs_, reply});
    } else {
        pieces_.push_back({reply, start, reply});
    }
}

std::string PacedOutput::take(std::int64_t nowMs) {
    std::string out;
    const std::int64_t nowUs = nowMs * 1000;
    while (!pieces_.empty() && pieces_.front().notBeforeMs <= nowMs) {
        Piece& piece = pieces_.front();
        if (rate_ <= 0) {
            out += piece.text;
            finish(piece);
            continue;
        }
        // At 960 characters a second this is 1041 µs, with the remainder of the division dropped.
        const std::int64_t perCharUs = 1000000 / rate_;
        // An idle line starts counting from the piece's own time, not from when it was last busy.
        if (lineFreeUs_ < piece.notBeforeMs * 1000)
            lineFreeUs_ = piece.notBeforeMs * 1000;
        std::size_t count = 0;
        while (count < piece.text.size() && lineFreeUs_ <= nowUs) {
            lineFreeUs_ += perCharUs;
            ++count;
        }
        out += piece.text.substr(0, count);
        piece.text.erase(0, count);
        // A partly sent piece stays at the front with what is left of it, and keeps later pieces
        // waiting.
        if (!piece.text.empty())
            break;
        finish(piece);
    }
    return out;
}

void PacedOutput::finish(Piece& piece) {
    if (!piece.endsReply.empty())
        finished_.push_back(std::move(piece.endsReply));
    pieces_.pop_front();
}

std::vector<std::string> PacedOutput::takeFinished() {
    return std::exchange(finished_, {});
}

std::int64_t PacedOutput::nextDueMs() const {
    if (pieces_.empty())
        return -1;
    const std::int64_t notBefore = pieces_.front().notBeforeMs;
    if (rate_ <= 0)
        return notBefore;
    return std::max(notBefore, (lineFreeUs_ + 999) / 1000);
}

std::size_t PacedOutput::queuedCharacters() const {
    std::size_t count = 0;
    for (const auto& piece : pieces_)
        count += piece.text.size();
    return count;
}

}  // namespace rigsim
