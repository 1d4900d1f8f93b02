/*
 * Builds and reads the CI-V pieces Dovrel needs: the radio's address, taken from the mode or from
 * typed text, the frequency request frame, and the hexadecimal trace. The trace grows by
 * appending, and its front is then trimmed back to the start of a whole byte.
 */
#include "protocols/civ_frames.h"

#include "protocols/operating_mode.h"
#include "text/basic_text.h"

namespace dovrel::civ {

namespace {

constexpr char hexDigits[] = "0123456789ABCDEF";

// The byte's hexadecimal, upper-case, without leading zeros: 0 gives 0, 0Ah gives A.
void appendHex(std::string& text, unsigned char byte) {
    if (byte >= 0x10)
        text += hexDigits[byte >> 4];
    text += hexDigits[byte & 0x0F];
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

}  // namespace

std::optional<unsigned char> defaultAddressOfMode(int m) {
    if (m == mode::icom7000 || m == mode::dx4WinIcom7000)
        return 0x70;
    if (m == mode::icom7800 || m == mode::dx4WinIcom7800)
        return 0x6A;
    return std::nullopt;
}

std::optional<unsigned char> parseAddress(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (text.size() != 2)
        return std::nullopt;
    const int high = hexValue(text[0]);
    const int low = hexValue(text[1]);
    if (high < 0 || low < 0)
        return std::nullopt;
    // "a4" gives A4h. "E0" also parses to E0h here, but the next check refuses it.
    const auto address = static_cast<unsigned char>(high << 4 | low);
    if (address == broadcastAddress || address == controllerAddress || address >= 0xFA)
        return std::nullopt;
    return address;
}

std::string addressText(unsigned char address) {
    // Unlike the trace, this always writes two digits, so 5 gives "05".
    return {hexDigits[address >> 4], hexDigits[address & 0x0F]};
}

std::string requestFrame(unsigned char address) {
    const unsigned char frame[] = {0xFE, 0xFE, address, controllerAddress, readFrequencyCommand,
                                   0xFD};
    return std::string(reinterpret_cast<const char*>(frame), sizeof frame);
}

void appendToTrace(std::string& trace, std::string_view bytes, std::size_t limit) {
    // Each byte adds at most five characters: " ; " and two digits.
    trace.reserve(trace.size() + bytes.size() * 5);
    for (char c : bytes) {
        trace += " ; ";
        appendHex(trace, static_cast<unsigned char>(c));
    }
    if (trace.size() <= limit)
        return;
    // Every byte's text starts with " ; " and no hexadecimal holds it, so the first one at or
    // after the cut begins a whole byte.
    namespace text = korvel::text;
    // With limit 10 and trace " ; 5 ; 3A ; FE" (14 characters), cut is 5. The separator found at 5
    // leaves " ; 3A ; FE", which is exactly 10 characters.
    const long cut = static_cast<long>(trace.size() - limit) + 1;
    const long start = text::find(trace, " ; ", cut);
    // When no separator lies at or after the cut, find gives 0, and the newest `limit` characters
    // are kept as they stand.
    trace = start > 0 ? text::mid(trace, start) : text::right(trace, static_cast<long>(limit));
}

}  // namespace dovrel::civ
