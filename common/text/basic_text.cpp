/*
 * Implements the 1-based slicing and searching, the number reading and the pattern formatting
 * declared in the header. Reading a number takes two steps: numberExtent measures the longest
 * prefix that forms a number, and parseExtent converts only that prefix in the C locale, clamped
 * to finite values. wholeNumber adds the rule that only blanks may follow, and toNumber, toInt16,
 * toInt32 and booleanValue build on it, while numberValue ignores whatever follows. formatNumber
 * turns its pattern into digit counts, rounds the scaled value to whole digits, then pads, trims
 * and groups them.
 */
#include "text/basic_text.h"

#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace korvel::text {

std::string mid(std::string_view s, long start, long length) {
    if (start < 1)
        start = 1;
    // After this check start is at most size(), so start - 1 is a valid substr position and cannot
    // throw; substr cuts an overlong length, so mid("abcdef", 5, 10) gives "ef".
    if (length <= 0 || static_cast<std::size_t>(start) > s.size())
        return {};
    return std::string(
        s.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(length)));
}

std::string mid(std::string_view s, long start) {
    if (start < 1)
        start = 1;
    if (static_cast<std::size_t>(start) > s.size())
        return {};
    return std::string(s.substr(static_cast<std::size_t>(start - 1)));
}

std::string left(std::string_view s, long n) {
    if (n <= 0)
        return {};
    return std::string(s.substr(0, static_cast<std::size_t>(n)));
}

std::string right(std::string_view s, long n) {
    if (n <= 0)
        return {};
    auto count = static_cast<std::size_t>(n);
    if (count >= s.size())
        return std::string(s);
    return std::string(s.substr(s.size() - count));
}

long find(std::string_view haystack, std::string_view needle, long start) {
    if (start < 1)
        start = 1;
    auto from = static_cast<std::size_t>(start - 1);
    // from == size() is let through so an empty needle is found just after the text: find("abc",
    // "", 4) gives 4, while a start of 5 gives 0.
    if (from > haystack.size())
        return 0;
    auto at = haystack.find(needle, from);
    return at == std::string_view::npos ? 0 : static_cast<long>(at) + 1;
}

bool contains(std::string_view haystack, std::string_view needle) {
    return haystack.find(needle) != std::string_view::npos;
}

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.starts_with(prefix);
}

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Length of the longest prefix of `s` (from `at`) that reads as a number, or 0.
std::size_t numberExtent(std::string_view s, std::size_t at) {
    std::size_t i = at;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < s.size() && isDigit(s[i]))
        ++i, ++digits;
    // The point is taken only with a digit on one side of it: "5." and ".5" each measure 2, and a
    // lone "." measures 0.
    if (i < s.size() && s[i] == '.') {
        std::size_t j = i + 1;
        std::size_t fraction = 0;
        while (j < s.size() && isDigit(s[j]))
            ++j, ++fraction;
        if (digits + fraction > 0)
            i = j, digits += fraction;
    }
    if (digits == 0)
        return 0;
    // 'd' or 'D' marks an exponent like 'e' (parseExtent rewrites it for strtod_l), and the mark
    // counts only when digits follow it, so "2e" and "2e+" both measure 1.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        std::size_t exponentDigits = 0;
        while (j < s.size() && isDigit(s[j]))
            ++j, ++exponentDigits;
        if (exponentDigits > 0)
            i = j;
    }
    return i - at;
}

double parseExtent(std::string_view s, std::size_t at, std::size_t length) {
    // Copying the measured characters gives strtod_l a terminated text that holds the number
    // alone, and the 'd' rewrite leaves the caller's text untouched.
    std::string number(s.substr(at, length));
    for (char& c : number)
        if (c == 'd' || c == 'D')
            c = 'e';
    // The point is the decimal point whatever the user's locale (the programs take the
    // desktop's): read in the C locale. A value beyond the range of a double reads as the
    // largest one, never as infinity, so later arithmetic and formatting stay finite.
    static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", locale_t(0));
    return std::clamp(::strtod_l(number.c_str(), nullptr, cLocale), -DBL_MAX, DBL_MAX);
}

// The whole number `value` (>= 0) as decimal digits.
std::string wholeDigits(double value) {
    const int size = std::snprintf(nullptr, 0, "%.0f", value);
    std::string digits(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    // The first call returned the length needed; size() + 1 lets snprintf write every digit and
    // its closing null.
    std::snprintf(digits.data(), digits.size() + 1, "%.0f", value);
    return digits;
}

std::optional<double> wholeNumber(std::string_view s) {
    std::size_t at = 0;
    while (at < s.size() && isBlank(s[at]))
        ++at;
    std::size_t length = numberExtent(s, at);
    if (length == 0)
        return std::nullopt;
    // Only blanks may follow, so " 12 " converts but "12a" and "1 2" do not.
    for (std::size_t i = at + length; i < s.size(); ++i)
        if (!isBlank(s[i]))
            return std::nullopt;
    return parseExtent(s, at, length);
}

}  // namespace

std::optional<double> toNumber(std::string_view s) {
    return wholeNumber(s);
}

double numberValue(std::string_view s) {
    std::size_t at = 0;
    while (at < s.size() && isBlank(s[at]))
        ++at;
    std::size_t length = numberExtent(s, at);
    return length == 0 ? 0.0 : parseExtent(s, at, length);
}

std::optional<std::int16_t> toInt16(std::string_view s) {
    auto value = wholeNumber(s);
    if (!value)
        return std::nullopt;
    double rounded = std::nearbyint(*value);  // default rounding mode: half to even
    // The range is checked after rounding: 32767.4 gives 32767, but 32767.5 rounds to the even
    // 32768 and fails.
    if (rounded < -32768.0 || rounded > 32767.0)
        return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

std::optional<std::int32_t> toInt32(std::string_view s) {
    auto value = wholeNumber(s);
    if (!value)
        return std::nullopt;
    double rounded = std::nearbyint(*value);
    if (rounded < -2147483648.0 || rounded > 2147483647.0)
        return std::nullopt;
    return static_cast<std::int32_t>(rounded);
}

std::optional<bool> booleanValue(std::string_view s) {
    // Trimmed and upper-cased first, so " true " matches; a numeric word still reads as a number,
    // "1E2" being true and "0.0" false.
    const std::string word = upper(trim(s));
    if (word == "TRUE")
        return true;
    if (word == "FALSE")
        return false;
    if (auto value = wholeNumber(word))
        return *value != 0;
    return std::nullopt;
}

std::string formatNumber(double value, std::string_view pattern) {
    auto point = pattern.find('.');
    std::string_view integerPattern = pattern.substr(0, point);
    std::string_view fractionPattern =
        point == std::string_view::npos ? std::string_view{} : pattern.substr(point + 1);

    // Integer places count only from the first '0' on: in "###,##0" that is the last character, so
    // minIntegerDigits is 1, and an integer part without '0' gives 0.
    std::size_t minIntegerDigits = 0;
    bool grouping = false;
    auto firstZero = integerPattern.find('0');
    for (std::size_t i = 0; i < integerPattern.size(); ++i) {
        if (integerPattern[i] == ',')
            grouping = true;
        if ((integerPattern[i] == '0' || integerPattern[i] == '#') &&
            firstZero != std::string_view::npos && i >= firstZero)
            ++minIntegerDigits;
    }
    std::size_t maxDecimals = 0;
    std::size_t minDecimals = 0;
    // minDecimals is the place count up to the last '0': "####000" gives 7 and 7, "0##" gives 3
    // and 1.
    for (std::size_t i = 0; i < fractionPattern.size(); ++i) {
        if (fractionPattern[i] == '0' || fractionPattern[i] == '#')
            ++maxDecimals;
        if (fractionPattern[i] == '0')
            minDecimals = maxDecimals;
    }

    if (std::isnan(value))
        value = 0;
    value = std::clamp(value, -DBL_MAX, DBL_MAX);
    bool negative = value < 0;
    double magnitude = std::fabs(value);
    double scaled = magnitude * std::pow(10.0, static_cast<double>(maxDecimals));
    std::string digits;
    if (std::isfinite(scaled) && scaled < 1e15) {
        // Half away from zero, with a small guard against binary representation (2.675 -> 2.68).
        scaled = std::floor(scaled + 0.5 + 1e-9);
        digits = wholeDigits(scaled);
    } else {
        // No fraction digit of so large a number is significant.
        scaled = std::floor(magnitude + 0.5);
        digits = wholeDigits(scaled) + std::string(maxDecimals, '0');
    }
    // Padding leaves at least one integer digit: 0.05 with "0.00" scales to 5, pads to "005" and
    // splits into "0" and "05".
    if (digits.size() <= maxDecimals)
        digits.insert(0, maxDecimals + 1 - digits.size(), '0');
    std::string integerDigits = digits.substr(0, digits.size() - maxDecimals);
    std::string fractionDigits = digits.substr(digits.size() - maxDecimals);
    // A lone zero is cleared so only '0' places bring it back: 0.5 with "#.00" gives ".50", with
    // "0.00" gives "0.50".
    if (integerDigits == "0")
        integerDigits.clear();
    if (integerDigits.size() < minIntegerDigits)
        integerDigits.insert(0, minIntegerDigits - integerDigits.size(), '0');
    while (fractionDigits.size() > minDecimals && fractionDigits.back() == '0')
        fractionDigits.pop_back();
    if (grouping) {
        std::string grouped;
        for (std::size_t i = 0; i < integerDigits.size(); ++i) {
            // A comma goes before each digit whose count to the end is a multiple of three, so
            // "1234567" becomes "1,234,567".
            if (i > 0 && (integerDigits.size() - i) % 3 == 0)
                grouped += ',';
            grouped += integerDigits[i];
        }
        integerDigits = grouped;
    }
    std::string result = integerDigits;
    // With only '#' fraction places and nothing left after trimming, the point still shows: 3 with
    // "0.##" gives "3.".
    if (!fractionPattern.empty() && (!fractionDigits.empty() || minDecimals > 0))
        result += "." + fractionDigits;
    else if (!fractionPattern.empty() && point != std::string_view::npos && fractionDigits.empty())
        result += ".";
    // The sign follows the rounded digits: -0.001 with "0.00" rounds to zero and gives "0.00"
    // without a minus.
    bool zero = scaled == 0.0;
    if (negative && !zero)
        result = "-" + result;
    return result;
}

std::string decimal(long long value) {
    return std::to_string(value);
}

std::string trimLeft(std::string_view s) {
    std::size_t at = 0;
    while (at < s.size() && isBlank(s[at]))
        ++at;
    return std::string(s.substr(at));
}

std::string trimRight(std::string_view s) {
    std::size_t end = s.size();
    while (end > 0 && isBlank(s[end - 1]))
        --end;
    return std::string(s.substr(0, end));
}

std::string trim(std::string_view s) {
    return trimLeft(trimRight(s));
}

std::string upper(std::string_view s) {
    std::string result(s);
    for (char& c : result)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return result;
}

}  // namespace korvel::text
