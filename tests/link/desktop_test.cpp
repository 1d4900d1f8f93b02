// The process snapshot over a proc tree built in a temporary folder, and the substring test.
#include <gtest/gtest.h>

#include "temp_folder.h"

#include <filesystem>
#include <fstream>

#include "desktop/process_snapshot.h"

namespace korvel::desktop {
namespace {

namespace fs = std::filesystem;

// Builds a fake proc tree inside a temporary folder, so that readProcessSnapshot can read it from
// a root of the test's choosing.
class DesktopSnapshot : public ::testing::Test {
  protected:
    korvel::testing::TempFolder temp{"korvel-proc"};
    fs::path root = temp.dir();
    // An empty exe creates no "exe" symlink. The cmdline file is written in binary, so embedded
    // NUL separators survive.
    void process(const std::string& pid, const std::string& exe, const std::string& comm,
                 const std::string& cmdline) {
        const fs::path folder = root / pid;
        fs::create_directories(folder);
        if (!exe.empty())
            fs::create_symlink(exe, folder / "exe");
        std::ofstream(folder / "comm") << comm;
        std::ofstream(folder / "cmdline", std::ios::binary) << cmdline;
    }
};

// The expected results are: pid 12 takes its name from the symlink's last component and argv0 from
// the first NUL-separated field; pid 13 falls back to comm with the newline stripped; pid 14 loses
// the " (deleted)" suffix. The non-numeric "self" and the empty "15" yield nothing, which leaves 3
// entries.
TEST_F(DesktopSnapshot, ReadsExecutableNameAndArgv0) {
    using namespace std::string_literals;
    process("12", "/usr/bin/wine-preloader", "CI-V Commande\n",
            "C:\\Program Files\\CI-V Commander.exe\0-x\0"s);
    process("13", "", "HamRadioDeluxe\n", "");  // exe unreadable: the short name
    process("14", "/opt/radio/bin/logger (deleted)", "logger\n", "logger\0"s);
    fs::create_directories(root / "self");
    fs::create_directories(root / "15");  // vanished while read: nothing readable
    auto snapshot = readProcessSnapshot(root.string());
    // Sorts by pid because the order of a directory listing is not fixed.
    std::sort(snapshot.begin(), snapshot.end(),
              [](const auto& a, const auto& b) { return a.pid < b.pid; });
    ASSERT_EQ(snapshot.size(), 3u);
    EXPECT_EQ(snapshot[0].pid, 12);
    EXPECT_EQ(snapshot[0].executableName, "wine-preloader");
    EXPECT_EQ(snapshot[0].argv0, "C:\\Program Files\\CI-V Commander.exe");
    EXPECT_EQ(snapshot[1].executableName, "HamRadioDeluxe");
    EXPECT_EQ(snapshot[2].executableName, "logger");

    EXPECT_TRUE(anyProcessContains(snapshot, "CI-V Commander.exe"));
    EXPECT_TRUE(anyProcessContains(snapshot, "HamRadioDeluxe"));
    // The substring match is case-sensitive, and an empty snapshot matches nothing.
    EXPECT_FALSE(anyProcessContains(snapshot, "hamradiodeluxe"));
    EXPECT_FALSE(anyProcessContains({}, "x"));
}

// A root that does not exist gives an empty snapshot rather than an error.
TEST_F(DesktopSnapshot, AMissingRootGivesAnEmptySnapshot) {
    EXPECT_TRUE(readProcessSnapshot((root / "nothing").string()).empty());
}

}  // namespace
}  // namespace korvel::desktop
