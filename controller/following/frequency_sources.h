// The sources of the transceiver frequency, each turning the texts it gets from outside into a
// frequency the amplifier can use, or into nothing: the frequency server's transmit frequency
// (Dovrel and Dovrel3, decimal kilohertz digits), CI-V Commander's XmitFreq (kilohertz with
// decimals, rounded to whole kilohertz) and Ham Radio Deluxe's VFO in kilohertz (rounded down
// to its 10 kHz step). A frequency is a whole number of kilohertz above 1000 and at most 30000
// (the amplifier is for HF: a VHF or UHF frequency means it is not in use); anything else,
// however the outside program writes it (signs, exponents, separators, several points,
// overlong digit runs), is no frequency. Used by the follower and the two clients.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvel::controller {

inline constexpr std::int32_t lowestFollowedKilohertz = 1001;
inline constexpr std::int32_t highestFollowedKilohertz = 30000;
// Texts from outside programs are cut to this many bytes before they are parsed or shown: a
// frequency needs a few, and a hostile megabyte then costs nothing.
inline constexpr std::size_t outsideTextLimit = 32;

std::string cutOutsideText(std::string_view text);
// The kilohertz when the amplifier can use them.
std::optional<std::int32_t> usableKilohertz(double kilohertz);

class FrequencySource {
  public:
    virtual ~FrequencySource() = default;
    // The frequency in whole kilohertz that the text gives, after this source's own rounding.
    virtual std::optional<std::int32_t> kilohertz(std::string_view text) const = 0;
};

// Dovrel's and Dovrel3's lbl6: decimal digits (leading zeros allowed), whole kilohertz.
class ServerFrequency : public FrequencySource {
  public:
    std::optional<std::int32_t> kilohertz(std::string_view text) const override;
};

// CI-V Commander's XmitFreq: kilohertz as digits with an optional "." and decimals (blanks
// around allowed), rounded to whole kilohertz as "#####0" rounds.
class CommanderFrequency : public FrequencySource {
  public:
    std::optional<std::int32_t> kilohertz(std::string_view text) const override;
};

// Ham Radio Deluxe's VFO converted to kilohertz digits, taken at its 10 kHz step (the last
// digit replaced by 0).
class HamRadioDeluxeFrequency : public FrequencySource {
  public:
    std::optional<std::int32_t> kilohertz(std::string_view text) const override;
};

}  // namespace korvel::controller
