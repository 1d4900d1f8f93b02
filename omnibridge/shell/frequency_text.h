// The texts Dovrel3 makes of a frequency in hertz: the megahertz text with at least two
// integer digits and seven decimals (14.0253700), the kilohertz text cut from it (14025,
// 07100, 144300) and the display text with a point before the hertz (14.025.370). Used by
// Form1's parameter update.
#pragma once

#include <cstdint>
#include <string>

#include "engine/rig_engine.h"

namespace korvel::omnibridge {

struct FrequencyText {
    std::string megahertz;
    std::string kilohertz;
    std::string display;
};

FrequencyText frequencyText(std::int64_t hertz);
// The last `width` characters of the text, blanks in front when it is shorter.
std::string lastCharacters(const std::string& text, std::size_t width);
// "CW", "LSB", "USB" or "Other".
std::string modeText(RigMode mode);

}  // namespace korvel::omnibridge
