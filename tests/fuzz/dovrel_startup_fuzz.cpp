// Dovrel's start-up and exit on any Dovrel.ini: the window, the port settings and the mode
// come from the file, a reply arrives, the auto-minimise time passes, the window unloads
// and writes its position back. Properties: the port holds valid settings, a port number
// from 1 to 255 and a handshaking from 0 to 3; the displays and published items keep their
// form; the position written at exit reads back as the window's.
#include <variant>

#include "dovrel_station.h"
#include "serial/serial_settings.h"
#include "settings/profile_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::DovrelStation station(std::string(reinterpret_cast<const char*>(data), size));
    dovrel::frm_Dovrel& w = *station.window;
    w.Form_Load();
    station.checkInvariants();

    korvel::FakeSerialPort& port = station.port;
    FUZZ_CHECK(std::holds_alternative<korvel::SerialSettings>(
        korvel::SerialSettings::parse(port.settings())));
    FUZZ_CHECK(port.commPort() >= 1 && port.commPort() <= 255);
    FUZZ_CHECK(port.handshaking() >= 0 && port.handshaking() <= 3);
    FUZZ_CHECK(w.echoSetting.size() <= 15);

    port.arrive("IF00014195000     +00000000002000000000;FA00014195000;FB00007050000;");
    station.checkInvariants();
    station.clock.advance(20000);
    station.checkInvariants();

    w.Form_Unload();
    FUZZ_CHECK(!port.portOpen());
    korvel::ProfileFile ini(station.iniPath);
    if (w.window.windowState() != korvel::ui::WindowState::Minimized) {
        FUZZ_CHECK(ini.readInt("Position", "FormLeft", -1) == static_cast<long>(w.window.left()));
        FUZZ_CHECK(ini.readInt("Position", "FormTop", -1) == static_cast<long>(w.window.top()));
        FUZZ_CHECK(ini.readText("Position", "FormVisible", "") == w.displayFlag);
    }
    return 0;
}
