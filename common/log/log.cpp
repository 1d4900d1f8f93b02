#include "log/log.h"

#include <cstdio>
#include <iostream>

namespace korvel::log {

namespace {

std::function<void(Level, std::string_view)>& sink() {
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

std::string visibleBytes(std::string_view bytes) {
    std::string shown;
    shown.reserve(bytes.size());
    for (unsigned char c : bytes) {
        if (c == '\r') {
            shown += "<CR>";
        } else if (c == '\n') {
            shown += "<LF>";
        } else if (c < 32 || c >= 127) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "<%02X>", c);
            shown += hex;
        } else {
            shown += static_cast<char>(c);
        }
    }
    return shown;
}

void serialTraffic(const std::string& device, bool sent, std::string_view bytes) {
    if (!enabled(Level::Debug) || bytes.empty())
        return;
    write(Level::Debug, device + (sent ? " sent: " : " received: ") + visibleBytes(bytes));
}

}  // namespace korvel::log
