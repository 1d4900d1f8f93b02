// What a serial device path is, read from real nodes: a pseudo-terminal and a link to it are
// usable, a missing path or a dangling link is missing, a file or a folder is no serial
// device, and a serial-core port whose sysfs type is 0 (no hardware behind it) is missing.
#include <gtest/gtest.h>

#include <pty.h>
#include <unistd.h>

#include <filesystem>

#include "serial/device_node.h"
#include "temp_folder.h"

namespace korvel {
namespace {

namespace fs = std::filesystem;

TEST(DeviceNode, KindAndPresenceComeFromTheNodeAlone) {
    testing::TempFolder folder{"korvel-device-node"};
    int controller = -1, device = -1;
    char name[256] = {};
    ASSERT_EQ(openpty(&controller, &device, name, nullptr, nullptr), 0);
    const std::string pty = name;
    fs::create_symlink(pty, folder.dir() / "radio");
    fs::create_symlink(folder.dir() / "gone", folder.dir() / "dangling");
    const std::string file = folder.write("file", "not a device");
    const std::string sys = folder.path() + "/sys";
    const struct {
        std::string path;
        DeviceNodeState state;
    } cases[] = {
        {pty, DeviceNodeState::Usable},
        {folder.path() + "/radio", DeviceNodeState::Usable},
        {folder.path() + "/dangling", DeviceNodeState::Missing},
        {folder.path() + "/none", DeviceNodeState::Missing},
        {"", DeviceNodeState::Missing},
        {file, DeviceNodeState::NotSerial},
        {folder.path(), DeviceNodeState::NotSerial},
        {file + "/below", DeviceNodeState::Missing},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkDeviceNode(c.path, sys), c.state) << c.path;

    // The same pseudo-terminal as a serial-core port of unknown type, then of a real one.
    const fs::path type = fs::path(sys) / "class/tty" / fs::path(pty).filename() / "type";
    fs::create_directories(type.parent_path());
    folder.write("sys/class/tty/" + fs::path(pty).filename().string() + "/type", "0\n");
    EXPECT_EQ(checkDeviceNode(folder.path() + "/radio", sys), DeviceNodeState::Missing);
    folder.write("sys/class/tty/" + fs::path(pty).filename().string() + "/type", "4\n");
    EXPECT_EQ(checkDeviceNode(folder.path() + "/radio", sys), DeviceNodeState::Usable);
    ::close(device);
    ::close(controller);
}

}  // namespace
}  // namespace korvel
