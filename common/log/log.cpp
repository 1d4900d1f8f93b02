/*
 * Routes log text to an installed sink, or to standard error when none is set, filtered by a
 * threshold, and renders raw bytes as readable text for serial traffic.
 */
#include "log/log.h"

#include <cstdio>
#include <iostream>

namespace korvel::log {

namespace {

std::function<void(Level, std::string_view)>& sink() {
    // A function-local static, so the sink exists before its first use.
    static std::function<void(Level, std::string_view)> installed;
    return installed;
}
Level threshold = Level::Info;

}  // namespace

void setSink(std::function<void(Level, std::string_view)> newSink, Level lowest) {
    sink() = std::move(newSink);
    threshold = lowest;
}

void clearSink() {
    sink() = nullptr;
    threshold = Level::Info;
}

bool enabled(Level level) {
    // Nothing below the threshold is written, and without a sink only levels at or above Info
    // reach standard error, whatever the threshold.
    return level >= threshold && (sink() || level >= Level::Info);
}

void write(Level level, std::string_view text) {
    if (!enabled(level))
        return;
    if (sink())
        sink()(level, text);
    else
        std::cerr << text << std::endl;
}

namespace {

// The bytes with CR as <CR> and LF as <LF> when asked, and other control characters as <hh>;
// with `highBytes` (raw bytes of a line) also tabs and every byte outside ASCII.
std::string shown(std::string_view bytes, bool lineEndsByName, bool highBytes) {
    std::string text;
    text.reserve(bytes.size());
    for (unsigned char c : bytes) {
        if (lineEndsByName && c == '\r') {
            text += "<CR>";
        } else if (lineEndsByName && c == '\n') {
            text += "<LF>";
        } else if ((c < 32 && (c != '\t' || highBytes)) || c == 127 || (highBytes && c > 127)) {
            char hex[8];
            // "<FF>" plus its NUL fits in the eight bytes.
            std::snprintf(hex, sizeof hex, "<%02X>", c);
            text += hex;
        } else {
            text += static_cast<char>(c);
        }
    }
    return text;
}

}  // namespace

std::string visibleBytes(std::string_view bytes) {
    return shown(bytes, true, true);
}

std::string printableText(std::string_view text) {
    return shown(text, false, false);
}

void serialTraffic(const std::string& device, bool sent, std::string_view bytes) {
    // Checked first, so no text is built when Debug output is not enabled.
    if (!enabled(Level::Debug) || bytes.empty())
        return;
    write(Level::Debug, device + (sent ? " sent: " : " received: ") + visibleBytes(bytes));
}

}  // namespace korvel::log
