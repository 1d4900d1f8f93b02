/*
 * Lists the serial devices that QSerialPortInfo reports and names each by its /dev/serial/by-id
 * link when one resolves to the same node. It tells a path's state through checkDeviceNode, using
 * the sys folder under the root. Every filesystem path is taken under `root_`, so a test can
 * supply its own tree.
 */
#include "serial/qt_serial_devices.h"

#include <QSerialPortInfo>
#include <algorithm>
#include <filesystem>
#include <map>

#include "serial/device_node.h"

namespace korvel {

namespace fs = std::filesystem;

namespace {

// Each device node with the by-id link that names it.
std::map<std::string, std::string> byIdNames(const fs::path& root) {
    std::map<std::string, std::string> names;
    std::error_code error;
    const fs::path folder = root / "dev/serial/by-id";
    // The error_code forms make a missing by-id folder (no udev links) give an empty map rather
    // than throw; iteration stops at the first error.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code resolved;
        // Links that do not resolve are skipped. When two links lead to one node, emplace keeps
        // the first one met.
        const fs::path target = fs::canonical(it->path(), resolved);
        if (!resolved)
            names.emplace(target.string(), "/dev/serial/by-id/" + it->path().filename().string());
    }
    return names;
}

}  // namespace

std::vector<SerialDeviceInfo> QtSerialDevices::present() const {
    const fs::path root(root_);
    const auto byId = byIdNames(root);
    std::vector<SerialDeviceInfo> devices;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        SerialDeviceInfo device;
        device.systemPath = info.systemLocation().toStdString();
        std::error_code error;
        const fs::path node =
            fs::canonical(root / fs::path(device.systemPath).relative_path(), error);
        const auto name = error ? byId.end() : byId.find(node.string());
        device.path = name != byId.end() ? name->second : device.systemPath;
        device.description = info.description().toStdString();
        device.manufacturer = info.manufacturer().toStdString();
        device.serialNumber = info.serialNumber().toStdString();
        devices.push_back(std::move(device));
    }
    // The stable names first, each group in name order.
    std::stable_sort(devices.begin(), devices.end(), [](const auto& a, const auto& b) {
        const bool aById = a.path != a.systemPath, bById = b.path != b.systemPath;
        return aById != bById ? aById : a.path < b.path;
    });
    return devices;
}

DeviceNodeState QtSerialDevices::check(const std::string& path) const {
    return checkDeviceNode(path, (fs::path(root_) / "sys").string());
}

}  // namespace korvel
