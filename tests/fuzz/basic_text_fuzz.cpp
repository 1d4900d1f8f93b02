// The text helpers every parser stands on: positions (mid, left, right, find), the number
// value of a text, the 16- and 32-bit conversions and the number format patterns.
// Properties: a part never holds more than asked; a conversion that succeeds agrees with the
// number value and survives a round trip; a formatted number reads back as the number,
// rounded to the places of its pattern.
#include <cmath>
#include <cstring>

#include "fuzz_support.h"
#include "text/basic_text.h"

namespace text = korvel::text;

namespace {

void checkPositions(const std::string& s, long start, long length, const std::string& needle) {
    const std::string part = text::mid(s, start, length);
    FUZZ_CHECK(part.size() <= s.size());
    FUZZ_CHECK(static_cast<long>(part.size()) <= std::max(length, 0L));
    const long from = std::max(start, 1L);
    if (!part.empty())
        FUZZ_CHECK(s.compare(static_cast<std::size_t>(from - 1), part.size(), part) == 0);
    const std::string tail = text::mid(s, start);
    FUZZ_CHECK(text::startsWith(tail, part));
    FUZZ_CHECK(text::left(s, length) == text::mid(s, 1, length));
    const std::string r = text::right(s, length);
    FUZZ_CHECK(static_cast<long>(r.size()) <= std::max(length, 0L) && r.size() <= s.size());
    FUZZ_CHECK(s.size() >= r.size() && s.compare(s.size() - r.size(), r.size(), r) == 0);

    const long at = text::find(s, needle, start);
    if (at > 0) {
        FUZZ_CHECK(at >= from);
        FUZZ_CHECK(text::mid(s, at, static_cast<long>(needle.size())) == needle);
        // No earlier occurrence from the start position.
        if (!needle.empty())
            FUZZ_CHECK(text::find(text::left(s, at - 1 + static_cast<long>(needle.size()) - 1),
                                  needle, start) == 0);
    } else {
        FUZZ_CHECK(at == 0);
        if (static_cast<std::size_t>(from) <= s.size() + 1 && !needle.empty())
            FUZZ_CHECK(s.find(needle, static_cast<std::size_t>(from - 1)) == std::string::npos);
    }
    FUZZ_CHECK(text::contains(s, needle) == (text::find(s, needle) > 0 || needle.empty()));
}

void checkNumbers(const std::string& s) {
    const double value = text::numberValue(s);
    FUZZ_CHECK(!std::isnan(value));
    // Whatever follows a number does not change it.
    const double extended = text::numberValue(s + "x");
    FUZZ_CHECK(std::memcmp(&value, &extended, sizeof value) == 0);

    const auto as16 = text::toInt16(s);
    const auto as32 = text::toInt32(s);
    if (as16) {
        FUZZ_CHECK(as32 && *as32 == *as16);
        FUZZ_CHECK(text::toInt16(text::decimal(*as16)) == as16);
    }
    if (as32) {
        FUZZ_CHECK(std::nearbyint(value) == static_cast<double>(*as32));
        FUZZ_CHECK(text::toInt32(text::decimal(*as32)) == as32);
        FUZZ_CHECK(text::toInt32(" " + s + "\t") == as32);
    }
    FUZZ_CHECK(text::trim(s).size() <= s.size());
    FUZZ_CHECK(text::upper(s).size() == s.size());
}

// A pattern made only of digit places, grouping commas and at most one point.
bool plainPattern(const std::string& pattern, std::size_t& decimals) {
    decimals = 0;
    bool point = false;
    for (char c : pattern) {
        if (c == '.') {
            if (point)
                return false;
            point = true;
        } else if (c == '0' || c == '#') {
            decimals += point ? 1 : 0;
        } else if (c != ',' || point) {
            return false;
        }
    }
    return true;
}

void checkFormat(double value, const std::string& pattern) {
    const std::string shown = text::formatNumber(value, pattern);
    FUZZ_CHECK(shown.size() <= 2 * pattern.size() + 400);

    std::size_t decimals = 0;
    if (!std::isfinite(value) || !plainPattern(pattern, decimals) || decimals > 8 ||
        std::fabs(value) >= 1e12)
        return;
    std::string digits;
    for (char c : shown)
        if (c != ',')
            digits += c;
    const double back = text::numberValue(digits);
    const double step = std::pow(10.0, -static_cast<double>(decimals));
    FUZZ_CHECK(std::fabs(back - value) <= step / 2 + 1e-9 * std::max(1.0, std::fabs(value)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const long start = static_cast<std::int8_t>(in.byte());
    const long length = static_cast<std::int8_t>(in.byte());
    const std::string s = in.until('\x1e');
    const std::string pattern = in.until('\x1e').substr(0, 64);
    const std::string needle = in.rest();

    checkPositions(s, start, length, needle);
    checkNumbers(s);
    checkFormat(text::numberValue(s), pattern);
    if (s.size() >= sizeof(double)) {
        double raw = 0;
        std::memcpy(&raw, s.data(), sizeof raw);
        checkFormat(raw, pattern);
    }
    return 0;
}
