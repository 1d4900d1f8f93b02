#include "line_splitter.h"

namespace korvel::linkpeer {

void LineSplitter::feed(std::string_view bytes) {
    for (char c : bytes) {
        if (c == '\n') {
            endLine();
        } else if (buffer_.size() < maxLine + 1) {
            // One byte beyond the bound is kept: a "\r" there may still end the line in time.
            buffer_ += c;
        } else {
            overlong_ = true;
        }
    }
}

void LineSplitter::finish() {
    if (!buffer_.empty() || overlong_)
        endLine();
}

void LineSplitter::endLine() {
    if (!buffer_.empty() && buffer_.back() == '\r')
        buffer_.pop_back();
    if (overlong_ || buffer_.size() > maxLine) {
        if (onOverlong)
            onOverlong();
    } else if (onLine) {
        onLine(buffer_);
    }
    buffer_.clear();
    overlong_ = false;
}

}  // namespace korvel::linkpeer
