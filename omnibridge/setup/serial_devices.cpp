/*
 * Lists the serial device paths under a root: the sorted names in dev/serial/by-id first, then
 * each sorted tty entry that has a driver link and a matching node in dev. A missing or unreadable
 * folder gives an empty list, so either half can be empty.
 */
#include "setup/serial_devices.h"

#include <algorithm>
#include <filesystem>

namespace korvel::omnibridge {

namespace fs = std::filesystem;

namespace {
std::vector<std::string> sortedEntries(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // A read error ends the listing early; the names gathered so far are still sorted and
    // returned.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
}  // namespace

std::vector<std::string> serialDevices(const std::string& root) {
    const fs::path base(root);
    std::vector<std::string> devices;
    for (const std::string& name : sortedEntries(base / "dev/serial/by-id"))
        devices.push_back("/dev/serial/by-id/" + name);
    // Terminals with a device and a driver behind them are serial ports; consoles and
    // pseudo-terminals have none.
    std::error_code error;
    for (const std::string& name : sortedEntries(base / "sys/class/tty")) {
        const fs::path tty = base / "sys/class/tty" / name;
        if (fs::exists(tty / "device/driver", error) && fs::exists(base / "dev" / name, error))
            devices.push_back("/dev/" + name);
    }
    return devices;
}

}  // namespace korvel::omnibridge
