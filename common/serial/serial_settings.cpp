/*
 * Turns a port settings string into a SerialSettings and back. parse splits the text at commas,
 * trims each field and checks the four fields in order (speed, parity, data bits, stop bits),
 * returning the first refusal as a description that quotes the whole text. text() writes the
 * canonical form, so parsing "9600,N,8,1" and calling text() gives "9600,n,8,1".
 */
#include "serial/serial_settings.h"

#include <algorithm>

#include "text/basic_text.h"

namespace korvel {

// A function-local static, built once on the first call and returned by reference to every caller
// after it.
const std::vector<long>& SerialSettings::speeds() {
    static const std::vector<long> all{110,   300,   600,   1200,  2400,  4800,   9600,   14400,
                                       19200, 28800, 38400, 56000, 57600, 115200, 128000, 256000};
    return all;
}

namespace {

// Every comma ends a field, so "9600,n,8,1" gives four fields, an empty text gives one empty field
// and a trailing comma adds an empty fifth; parse refuses any count but four.
std::vector<std::string> splitFields(const std::string& text) {
    std::vector<std::string> fields;
    std::string field;
    for (char c : text) {
        if (c == ',') {
            fields.push_back(text::trim(field));
            field.clear();
        } else {
            field += c;
        }
    }
    fields.push_back(text::trim(field));
    return fields;
}

// Empty is refused here, so an empty field fails as not a number; signs, inner spaces and decimal
// points fail too.
bool allDigits(const std::string& s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::variant<SerialSettings, std::string> SerialSettings::parse(const std::string& text) {
    const std::string quoted = "\"" + text + "\"";
    auto fields = splitFields(text);
    if (fields.size() != 4)
        return "Invalid settings " + quoted +
               ": expected speed, parity, data bits and stop bits separated by commas";

    SerialSettings settings;
    // At most seven digits keep std::stol within range of a long; leading zeros pass, so "09600"
    // reads as 9600 and is accepted.
    if (!allDigits(fields[0]) || fields[0].size() > 7)
        return "Invalid settings " + quoted + ": speed \"" + fields[0] + "\" is not a number";
    settings.baudRate = std::stol(fields[0]);
    const auto& all = speeds();
    if (std::find(all.begin(), all.end(), settings.baudRate) == all.end())
        return "Invalid settings " + quoted + ": speed " + fields[0] + " is not supported";

    const std::string parity = text::upper(fields[1]);
    if (parity == "N")
        settings.parity = Parity::None;
    else if (parity == "E")
        settings.parity = Parity::Even;
    else if (parity == "O")
        settings.parity = Parity::Odd;
    else if (parity == "M")
        settings.parity = Parity::Mark;
    else if (parity == "S")
        settings.parity = Parity::Space;
    else
        return "Invalid settings " + quoted + ": parity \"" + fields[1] +
               "\" is not one of n, e, o, m, s";

    // Exactly one digit from 4 to 8, so "08" is refused even though its value would be allowed.
    if (!allDigits(fields[2]) || fields[2].size() != 1 || fields[2][0] < '4' || fields[2][0] > '8')
        return "Invalid settings " + quoted + ": data bits \"" + fields[2] +
               "\" must be 4, 5, 6, 7 or 8";
    settings.dataBits = fields[2][0] - '0';

    if (fields[3] == "1")
        settings.stopBits = StopBits::One;
    else if (fields[3] == "1.5")
        settings.stopBits = StopBits::OneAndHalf;
    else if (fields[3] == "2")
        settings.stopBits = StopBits::Two;
    else
        return "Invalid settings " + quoted + ": stop bits \"" + fields[3] +
               "\" must be 1, 1.5 or 2";
    return settings;
}

std::string SerialSettings::text() const {
    // The letters follow the order of Parity, None to Space, so the cast to int indexes the right
    // one.
    static const char letters[] = {'n', 'e', 'o', 'm', 's'};
    std::string stop = stopBits == StopBits::One ? "1" : stopBits == StopBits::Two ? "2" : "1.5";
    return std::to_string(baudRate) + "," + letters[static_cast<int>(parity)] + "," +
           std::to_string(dataBits) + "," + stop;
}

}  // namespace korvel
