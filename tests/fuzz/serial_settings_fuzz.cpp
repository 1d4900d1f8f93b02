// The settings string of a serial port, as it comes from an ini file or the port dialog:
// parsed directly and through a port. An accepted string's canonical text parses back to
// the same settings; a refused one leaves the port's settings as they were.
#include <algorithm>
#include <variant>

#include "fuzz_support.h"
#include "serial/fake_serial_port.h"
#include "serial/serial_settings.h"

using korvel::SerialSettings;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto parsed = SerialSettings::parse(text);

    korvel::FakeSerialPort port{korvel::PortMap("/nonexistent/ports.ini")};
    const std::string before = port.settings();
    const auto failure = port.setSettings(text);

    if (const auto* settings = std::get_if<SerialSettings>(&parsed)) {
        const auto& speeds = SerialSettings::speeds();
        FUZZ_CHECK(std::find(speeds.begin(), speeds.end(), settings->baudRate) != speeds.end());
        FUZZ_CHECK(settings->dataBits >= 4 && settings->dataBits <= 8);

        const std::string canonical = settings->text();
        const auto again = SerialSettings::parse(canonical);
        FUZZ_CHECK(std::holds_alternative<SerialSettings>(again));
        FUZZ_CHECK(std::get<SerialSettings>(again) == *settings);
        FUZZ_CHECK(std::get<SerialSettings>(again).text() == canonical);

        FUZZ_CHECK(!failure);
        FUZZ_CHECK(port.settings() == text);
        FUZZ_CHECK(port.parsedSettings() == *settings);
    } else {
        const auto& why = std::get<std::string>(parsed);
        FUZZ_CHECK(!why.empty());
        FUZZ_CHECK(why.find("\"" + text + "\"") != std::string::npos);
        FUZZ_CHECK(failure && *failure == why);
        FUZZ_CHECK(port.settings() == before);
    }
    return 0;
}
