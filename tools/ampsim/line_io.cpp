/*
 * CommandSplitter keeps the unfinished line and a discard flag between calls, so a command may
 * arrive across any number of chunks; CR LF yields the command and then an empty line. PacedOutput
 * queues each reply as pieces. The first piece is due at its push time, and later ones are due a
 * pause after the previous piece has left. take() hands out as many characters as the rate allows,
 * and lineFreeAt_ records when the line is next free.
 */
#include "line_io.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ampsim {

std::vector<std::string> CommandSplitter::take(const std::string& bytes) {
    std::vector<std::string> lines;
    for (auto& line : takeLines(bytes, 0))
        lines.push_back(std::move(line.text));
    return lines;
}

std::vector<CommandSplitter::Line> CommandSplitter::takeLines(const std::string& bytes,
                                                              std::int64_t arrivedAt) {
    std::vector<Line> lines;
    for (char c : bytes) {
        if (c == '\r' || c == '\n') {
            if (!discarding_)
                lines.push_back({pending_, pending_.empty() ? arrivedAt : pendingSince_});
            pending_.clear();
            discarding_ = false;
            continue;
        }
        if (discarding_)
            continue;
        // A line of exactly maxLine characters is kept; the next character that is not a
        // terminator clears it, counts it once, and skips everything up to the next terminator.
        if (pending_.size() >= maxLine) {
            pending_.clear();
            discarding_ = true;
            ++overlong_;
            continue;
        }
        if (pending_.empty())
            pendingSince_ = arrivedAt;
        pending_ += c;
    }
    return lines;
}

PacedOutput::PacedOutput(double msPerCharacter, std::vector<std::size_t> splitAt,
                         std::int64_t pauseMs)
    : msPerCharacter_(msPerCharacter), splitAt_(std::move(splitAt)), pauseMs_(pauseMs) {
    std::sort(splitAt_.begin(), splitAt_.end());
}

void PacedOutput::push(const std::string& reply, std::int64_t nowMs) {
    if (reply.empty())
        return;
    std::size_t from = 0;
    std::int64_t notBefore = nowMs;
    for (std::size_t cut : splitAt_) {
        if (cut <= from || cut >= reply.size())
            continue;
        pieces_.push_back({reply.substr(from, cut - from), notBefore});
        from = cut;
        notBefore = -pauseMs_;  // marks "after the previous piece, plus the pause"
    }
    pieces_.push_back({reply.substr(from), notBefore});
}

std::string PacedOutput::take(std::int64_t nowMs) {
    std::string out;
    const double now = static_cast<double>(nowMs);
    while (!pieces_.empty()) {
        Piece& piece = pieces_.front();
        // A marked piece gets its time only on reaching the front: the ceiling of lineFreeAt_ plus
        // the pause. With pause 0 the marker is 0, an absolute time that never holds the piece
        // back.
        if (piece.notBeforeMs < 0)
            piece.notBeforeMs =
                static_cast<std::int64_t>(std::ceil(lineFreeAt_)) - piece.notBeforeMs;
        const double start = std::max(lineFreeAt_, static_cast<double>(piece.notBeforeMs));
        if (start > now)
            break;
        if (lineFreeAt_ < start)
            lineFreeAt_ = start;
        std::size_t count = piece.bytes.size();
        if (msPerCharacter_ > 0) {
            // The character starting at lineFreeAt_ may go at once. At 10000/9600 ms a character,
            // with lineFreeAt_ 100 and now 105, floor(4.8)+1 = 5 characters may go, moving
            // lineFreeAt_ to about 105.2.
            const double sendable = std::floor((now - lineFreeAt_) / msPerCharacter_) + 1;
            count = std::min(count, static_cast<std::size_t>(std::max(0.0, sendable)));
        }
        out += piece.bytes.substr(0, count);
        lineFreeAt_ += msPerCharacter_ * static_cast<double>(count);
        piece.bytes.erase(0, count);
        if (!piece.bytes.empty())
            break;
        pieces_.pop_front();
    }
    // Once the queue empties, the line counts as free from now rather than from an earlier time.
    if (pieces_.empty() && lineFreeAt_ < now)
        lineFreeAt_ = now;
    return out;
}

std::int64_t PacedOutput::nextDueMs() const {
    if (pieces_.empty())
        return -1;
    const Piece& piece = pieces_.front();
    double at = lineFreeAt_;
    if (piece.notBeforeMs < 0)
        at = std::ceil(lineFreeAt_) - static_cast<double>(piece.notBeforeMs);
    else
        at = std::max(at, static_cast<double>(piece.notBeforeMs));
    return static_cast<std::int64_t>(std::ceil(at));
}

}  // namespace ampsim
