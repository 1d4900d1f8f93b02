/*
 * Parses outside frequency texts into whole kilohertz: each source reduces its own format to a run
 * of at most nine decimal digits through digitsValue, applies its own rounding, and
 * usableKilohertz then admits only whole values from 1001 to 30000.
 */
#include "following/frequency_sources.h"

#include <cmath>

namespace korvel::controller {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// Decimal digits only, at most nine (leading zeros count): their value.
std::optional<std::int64_t> digitsValue(std::string_view text) {
    // Nine digits keep the value below one billion, so it fits int64 and a double exactly.
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (!isDigit(c))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::string cutOutsideText(std::string_view text) {
    return std::string(text.substr(0, outsideTextLimit));
}

std::optional<std::int32_t> usableKilohertz(double kilohertz) {
    // The negated comparison also rejects NaN; the floor test rejects fractions. Example: 1000
    // gives nothing, 14025 gives 14025.
    if (!(kilohertz >= lowestFollowedKilohertz && kilohertz <= highestFollowedKilohertz) ||
        kilohertz != std::floor(kilohertz))
        return std::nullopt;
    return static_cast<std::int32_t>(kilohertz);
}

std::optional<std::int32_t> ServerFrequency::kilohertz(std::string_view text) const {
    const auto value = digitsValue(text);
    if (!value)
        return std::nullopt;
    return usableKilohertz(double(*value));
}

std::optional<std::int32_t> CommanderFrequency::kilohertz(std::string_view text) const {
    text = trimmed(text);
    const auto point = text.find('.');
    const auto whole = digitsValue(text.substr(0, point));
    if (!whole)
        return std::nullopt;
    double value = double(*whole);
    // Example: "14074.5" reads decimals "5" and gives 14075; "14074." has empty decimals and stays
    // 14074; "14074.49" gives 14074; "14074.x" is refused.
    if (point != std::string_view::npos) {
        const std::string_view decimals = text.substr(point + 1);
        if (!decimals.empty() && !digitsValue(decimals))
            return std::nullopt;
        // Only the first decimal decides the rounding, as "#####0" rounds halves up.
        if (!decimals.empty() && decimals.front() >= '5')
            value += 1;
    }
    return usableKilohertz(value);
}

std::optional<std::int32_t> HamRadioDeluxeFrequency::kilohertz(std::string_view text) const {
    const auto value = digitsValue(text);
    if (!value)
        return std::nullopt;
    // Integer division drops the last digit before the range check: "14237" gives 14230, while
    // "1009" becomes 1000 and is refused.
    return usableKilohertz(double(*value / 10 * 10));
}

}  // namespace korvel::controller
