/*
 * Makes the megahertz, kilohertz and display texts of a frequency by cutting the formatted
 * megahertz text around its point. It also gives the fixed-width cut and the mode name that are
 * used with them.
 */
#include "shell/frequency_text.h"

#include "text/basic_text.h"

namespace korvel::omnibridge {

FrequencyText frequencyText(std::int64_t hertz) {
    FrequencyText result;
    result.megahertz = text::formatNumber(static_cast<double>(hertz) / 1e6, "0#.####000");
    // The point's position counts from 1: in "14.0253700" it is 3, giving "14" + "025".
    const long point = text::find(result.megahertz, ".");
    result.kilohertz =
        text::left(result.megahertz, point - 1) + text::mid(result.megahertz, point + 1, 3);
    result.display =
        text::left(result.megahertz, point + 3) + "." + text::mid(result.megahertz, point + 4, 3);
    return result;
}

std::string lastCharacters(const std::string& text, std::size_t width) {
    if (text.size() >= width)
        return text.substr(text.size() - width);
    return std::string(width - text.size(), ' ') + text;
}

std::string modeText(RigMode mode) {
    switch (mode) {
        case RigMode::CW:
            return "CW";
        case RigMode::LSB:
            return "LSB";
        case RigMode::USB:
            return "USB";
        default:
            return "Other";
    }
}

}  // namespace korvel::omnibridge
