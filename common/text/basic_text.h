// Text operations in the terms the station behaviour is written in: 1-based positions,
// "the n characters from position s" that stop early at the end, first-occurrence searches,
// the number value of a text, 16-bit conversions that can fail, and number format patterns.
// Used by every parser and window of the suite so that a position in the code reads like the
// position in the behaviour it implements. Texts are byte strings (one character per byte).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvel::text {

// The `length` characters from 1-based position `start`; stops early at the end of `s`.
// A start beyond the end gives the empty text; a start below 1 is taken as 1.
std::string mid(std::string_view s, long start, long length);
// Everything from 1-based position `start` to the end.
std::string mid(std::string_view s, long start);
// The first / last n characters (all of them when `s` is shorter).
std::string left(std::string_view s, long n);
std::string right(std::string_view s, long n);

// 1-based position of the first occurrence of `needle` at or after `start`, 0 when absent.
// An empty needle is found at `start` (when start is within the text or right after it).
long find(std::string_view haystack, std::string_view needle, long start = 1);
bool contains(std::string_view haystack, std::string_view needle);
bool startsWith(std::string_view s, std::string_view prefix);

// The number value of a text: leading blanks and tabs are skipped, then an optional sign,
// digits, a decimal point and an exponent are read as far as they continue a number. A text
// that holds no number gives 0.
double numberValue(std::string_view s);

// Conversion of a whole text to a 16-bit integer: blanks around the number are allowed, a
// fraction is rounded to even. Empty text, anything that is not a number, or a value outside
// -32768..32767 fails.
std::optional<std::int16_t> toInt16(std::string_view s);
// The same for 32-bit integers.
std::optional<std::int32_t> toInt32(std::string_view s);
// The whole text (blanks around it allowed) read as one number; nothing when it is not one.
std::optional<double> toNumber(std::string_view s);

// A text read as a boolean: True or False in any case, or a number (0 is false, any other
// true), blanks around it allowed; nothing for any other text.
std::optional<bool> booleanValue(std::string_view s);

// Formats a number with a pattern of the form used by the behaviour: "0#", "00", "#####0",
// "######0", "###,##0.00", "0.000", "0#.####000". '0' and '#' are digit places; the integer
// part shows at least as many digits as there are places from its first '0' on; a ',' in the
// integer part groups thousands; the fraction shows as many digits as it has places, rounded
// half away from zero, and trailing zeros after the last '0' place are dropped.
std::string formatNumber(double value, std::string_view pattern);

// Decimal text of a whole number, without blanks.
std::string decimal(long long value);

// Blanks removed from both ends / from the left / from the right.
std::string trim(std::string_view s);
std::string trimLeft(std::string_view s);
std::string trimRight(std::string_view s);

// Upper-case copy (ASCII letters only).
std::string upper(std::string_view s);

}  // namespace korvel::text
