#include "protocols/civ_decoder.h"

#include <algorithm>

#include "text/basic_text.h"

namespace dovrel::civ {

using korvel::text::find;
using korvel::text::formatNumber;
using korvel::text::left;
using korvel::text::mid;
using korvel::text::numberValue;
using korvel::text::trim;

namespace {

// Polled: only a trace longer than this is examined; it starts with the 55-character header,
// the end mark is looked for from position 56 on, and the data part starts at 54 with the
// " ;" that closes the header.
constexpr long polledExaminedAbove = 77;
constexpr long polledHeaderLength = 55;
constexpr long polledEndMarkFrom = 56;
constexpr long polledDataFrom = 54;

// Listening: the trace must be longer than the 26-character answer header, and the end mark
// must lie beyond position 27.
constexpr long answerHeaderLength = 26;
constexpr long listeningEndMarkAbove = 27;

constexpr long dataBytes = 5;

long length(const std::string& s) {
    return static_cast<long>(s.size());
}

// A data byte as its trace shows it (" 50 "): its two decimal digits, or nothing when its
// hexadecimal holds anything but decimal digits (not BCD).
std::optional<std::string> bcdDigits(const std::string& byteText) {
    const std::string hex = trim(byteText);
    if (hex.empty() || hex.size() > 2 ||
        !std::all_of(hex.begin(), hex.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return formatNumber(numberValue(hex), "00");
}

}  // namespace

std::optional<std::string> assembleDigits(const std::string& data) {
    long separator = find(data, ";");
    if (separator == 0)
        return std::nullopt;
    std::string digits;
    for (long n = 0; n < dataBytes; ++n) {
        const long next = find(data, ";", separator + 1);
        if (next == 0)
            return std::nullopt;
        auto pair = bcdDigits(mid(data, separator + 1, next - separator - 1));
        if (!pair)
            return std::nullopt;
        digits = *pair + digits;  // the last byte received carries the highest digits
        separator = next;
    }
    return digits;
}

std::optional<Decoded> decodePolled(const std::string& trace, const RadioTexts& radio) {
    if (length(trace) <= polledExaminedAbove ||
        left(trace, polledHeaderLength) != radio.polledHeader)
        return std::nullopt;
    const long e = find(trace, endMark, polledEndMarkFrom);
    if (e <= polledEndMarkFrom)
        return std::nullopt;
    Decoded decoded;
    decoded.copy = trace;
    decoded.data = mid(trace, polledDataFrom, e - polledDataFrom + 1);
    decoded.digits = assembleDigits(decoded.data);
    return decoded;
}

std::optional<Decoded> decodeListening(const std::string& trace, const RadioTexts& radio) {
    if (length(trace) <= answerHeaderLength)
        return std::nullopt;
    const long h = find(trace, radio.answerHeader);
    if (h == 0)
        return std::nullopt;
    const long e = find(trace, endMark, h);
    if (e == 0)
        return std::nullopt;  // the answer is still arriving
    Decoded decoded;
    // An end mark that leaves no room for data ends a broken answer: it is dropped, or the
    // first header of the trace would hold back every answer after it.
    if (e <= listeningEndMarkAbove)
        return decoded;
    decoded.copy = mid(trace, h);
    const long tail = find(decoded.copy, radio.answerTail);
    decoded.data = mid(decoded.copy, tail + length(radio.answerTail) - 1);
    decoded.digits = assembleDigits(decoded.data);
    return decoded;
}

}  // namespace dovrel::civ
