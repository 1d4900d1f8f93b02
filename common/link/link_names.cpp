/*
 * Turns application and topic names into D-Bus bus names and object paths, and splits a client's
 * link topic into an Address.
 */
#include "link/link_names.h"

namespace korvel::link {

namespace {
bool isAsciiLetterOrDigit(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}
}  // namespace

std::string escapeName(std::string_view text) {
    if (text.empty())
        return "_";
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    // Each escaped byte becomes three characters, hence the reserve.
    out.reserve(text.size() * 3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // A leading digit is escaped because a D-Bus name element may not start with one, so "7up"
        // gives "_37up".
        const bool leadingDigit = i == 0 && c >= '0' && c <= '9';
        if (isAsciiLetterOrDigit(c) && !leadingDigit) {
            out += static_cast<char>(c);
        } else {
            out += '_';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

std::string busName(std::string_view application) {
    return std::string(busNamePrefix) + escapeName(application);
}

std::string objectPath(std::string_view topic) {
    return "/" + escapeName(topic);
}

std::optional<Address> parseTopic(std::string_view linkTopic) {
    // Only the first '|' splits, so "app|t|x" gives application "app" and topic "t|x". An empty
    // topic, as in "app|", is accepted.
    const auto bar = linkTopic.find('|');
    if (bar == std::string_view::npos || bar == 0)
        return std::nullopt;
    return Address{std::string(linkTopic.substr(0, bar)), std::string(linkTopic.substr(bar + 1))};
}

}  // namespace korvel::link
