/*
 * Classifies a path in a fixed order: empty or unstatable is Missing, or NoPermission when stat
 * failed with EACCES; a node that is not a character device is NotSerial; a serial-core port of
 * type 0 is Missing; one this user cannot read and write is NoPermission; otherwise Usable.
 */
#include "serial/device_node.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

namespace korvel {

namespace {

// The serial core's port type of tty `name`, when sysfs tells it.
bool noHardwareBehind(const std::string& sysRoot, const std::string& name) {
    std::ifstream type(sysRoot + "/class/tty/" + name + "/type");
    int value = -1;
    return type >> value && value == 0;
}

}  // namespace

DeviceNodeState checkDeviceNode(const std::string& path, const std::string& sysRoot) {
    if (path.empty())
        return DeviceNodeState::Missing;
    struct stat node {};
    if (::stat(path.c_str(), &node) != 0)
        return errno == EACCES ? DeviceNodeState::NoPermission : DeviceNodeState::Missing;
    if (!S_ISCHR(node.st_mode))
        return DeviceNodeState::NotSerial;
    std::error_code error;
    // The link is resolved so sysfs is asked under the kernel's tty name; if resolving fails, the
    // type check is skipped.
    const auto target = std::filesystem::canonical(path, error);
    if (!error && noHardwareBehind(sysRoot, target.filename().string()))
        return DeviceNodeState::Missing;
    if (::access(path.c_str(), R_OK | W_OK) != 0)
        return DeviceNodeState::NoPermission;
    return DeviceNodeState::Usable;
}

}  // namespace korvel
