#include "protocols/civ_framer.h"

namespace dovrel::civ {

namespace {
constexpr std::size_t headerBytes = 3;  // receiver, sender, command
}  // namespace

void Framer::reset() {
    state_ = State::Outside;
    body_.clear();
}

void Framer::feed(std::string_view bytes, const std::function<void(const Frame&)>& onFrame) {
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b == preamble) {
            // A third preamble byte is still the preamble; one inside a frame cuts it off
            // and opens the next.
            if (state_ == State::InFrame && body_.empty())
                continue;
            body_.clear();
            state_ = state_ == State::OnePreamble ? State::InFrame : State::OnePreamble;
            continue;
        }
        if (state_ != State::InFrame) {
            state_ = State::Outside;  // a byte between frames
            continue;
        }
        if (b == jam) {
            reset();
            continue;
        }
        if (b == endOfMessage) {
            if (body_.size() >= headerBytes) {
                Frame frame;
                frame.to = static_cast<unsigned char>(body_[0]);
                frame.from = static_cast<unsigned char>(body_[1]);
                frame.command = static_cast<unsigned char>(body_[2]);
                frame.data = body_.substr(headerBytes);
                reset();
                onFrame(frame);
            } else {
                reset();
            }
            continue;
        }
        body_ += c;
        if (body_.size() > frameLimit)
            reset();
    }
}

}  // namespace dovrel::civ
