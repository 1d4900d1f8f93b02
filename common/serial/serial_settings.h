// The settings string of a serial port, such as "9600,n,8,1": speed, parity letter, data bits
// and stop bits separated by commas. Parsed and validated as the port control validates it;
// a refused string comes with a description of what is wrong.
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace korvel {

struct SerialSettings {
    enum class Parity { None, Even, Odd, Mark, Space };
    enum class StopBits { One, OneAndHalf, Two };

    long baudRate = 9600;
    Parity parity = Parity::None;
    int dataBits = 8;
    StopBits stopBits = StopBits::One;

    // The speeds the settings dialogs offer, lowest first.
    static const std::vector<long>& speeds();

    // The settings, or the description of why the text is refused.
    static std::variant<SerialSettings, std::string> parse(const std::string& text);
    // The canonical text: speed, lower-case parity letter, data bits, stop bits ("1.5").
    std::string text() const;

    bool operator==(const SerialSettings&) const = default;
};

}  // namespace korvel
