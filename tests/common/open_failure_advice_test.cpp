// What a failed open tells the operator to do: the texts for each failure, and the program
// holding a device found in a /proc tree and in a lock file.
#include "serial/open_failure_advice.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "temp_folder.h"

namespace korvel {
namespace {

namespace fs = std::filesystem;

TEST(OpenFailureAdvice, EachFailureSaysWhatToDo) {
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> says;
        std::vector<std::string> doesNotSay;
    } cases[] = {
        {"missing", missingDeviceText(), {"no such device", "port settings dialog"}, {}},
        {"not in the group",
         permissionText("/dev/ttyUSB0", "dialout", false),
         {"permission denied", "/dev/ttyUSB0", "group dialout", "sudo adduser $USER dialout",
          "log out and in"},
         {}},
        {"another group",
         permissionText("/dev/ttyACM0", "uucp", false),
         {"group uucp", "sudo adduser $USER uucp"},
         {"dialout"}},
        {"added, not yet logged in again",
         permissionText("/dev/ttyUSB0", "dialout", true),
         {"/dev/ttyUSB0", "group dialout", "Log out and in"},
         {"adduser"}},
        {"root only", permissionText("/dev/ttyS4", "root", false), {"/dev/ttyS4", "udev"}, {}},
        {"held by a program",
         inUseText(DeviceHolder{"dovrel", 1234}),
         {"in use by dovrel, pid 1234"},
         {"another program"}},
        {"held by someone unknown", inUseText(std::nullopt), {"in use by another program"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& part : c.says)
            EXPECT_NE(c.text.find(part), std::string::npos) << c.text;
        for (const auto& part : c.doesNotSay)
            EXPECT_EQ(c.text.find(part), std::string::npos) << c.text;
    }
}

// A /proc of three processes: one holds the device (through a link to it), one holds another
// file, one only holds the lock.
TEST(OpenFailureAdvice, HolderFromOpenFilesElseFromTheLockFile) {
    testing::TempFolder folder{"korvel-holder"};
    const fs::path root = folder.dir();
    const std::string device = folder.write("ttyUSB0", "");
    fs::create_symlink(device, root / "by-id-link");
    auto process = [&](const std::string& pid, const std::string& comm) {
        fs::create_directories(root / "proc" / pid / "fd");
        folder.write("proc/" + pid + "/comm", comm + "\n");
    };
    process("1", "systemd");
    process("1234", "dovrel");
    process("77", "korvel");
    fs::create_symlink(root / "other", root / "proc/1/fd/0");
    fs::create_symlink(device, root / "proc/1234/fd/5");
    fs::create_directories(root / "proc/self");  // not a process number: skipped
    fs::create_directories(root / "lock");
    const std::string proc = (root / "proc").string(), lock = (root / "lock").string();

    auto holder = deviceHolder((root / "by-id-link").string(), proc, lock);
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->program, "dovrel");
    EXPECT_EQ(holder->pid, 1234);

    fs::remove(root / "proc/1234/fd/5");
    EXPECT_FALSE(deviceHolder(device, proc, lock));
    folder.write("lock/LCK..ttyUSB0", "        77\nkorvel\n");
    holder = deviceHolder(device, proc, lock);
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->program, "korvel");
    EXPECT_EQ(holder->pid, 77);
    folder.write("lock/LCK..ttyUSB0", "4242\n");  // a program that ended left its lock
    EXPECT_FALSE(deviceHolder(device, proc, lock));
}

}  // namespace
}  // namespace korvel
