/*
 * Turns the five BCD data bytes of a CI-V frame into ten decimal digits, highest digit first.
 * frequencyOf checks the frame's sender and command before it decodes anything.
 */
#include "protocols/civ_decoder.h"

namespace dovrel::civ {

namespace {
constexpr std::size_t frequencyBytes = 5;
}  // namespace

std::optional<std::string> frequencyDigits(std::string_view data) {
    if (data.size() != frequencyBytes)
        return std::nullopt;
    // With bytes 00h 50h 19h 14h 00h, i=1 writes 5 and 0 at indexes 6 and 7, and i=3 writes 1 and
    // 4 at indexes 2 and 3. The result is 0014195000.
    std::string digits(frequencyBytes * 2, '0');
    for (std::size_t i = 0; i < frequencyBytes; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        const int high = b >> 4, low = b & 0x0F;
        if (high > 9 || low > 9)
            return std::nullopt;
        // The last byte carries the highest digits.
        const std::size_t at = (frequencyBytes - 1 - i) * 2;
        digits[at] = static_cast<char>('0' + high);
        digits[at + 1] = static_cast<char>('0' + low);
    }
    return digits;
}

std::optional<std::string> frequencyOf(const Frame& frame, unsigned char radio) {
    if (frame.from != radio ||
        (frame.command != readFrequencyCommand && frame.command != transceiveCommand))
        return std::nullopt;
    return frequencyDigits(frame.data);
}

}  // namespace dovrel::civ
