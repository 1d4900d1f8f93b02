/*
 * Checks ProfileFile, the INI reader and writer, and IniSettingsStore against real files in a
 * fresh temporary folder for each test. Reads follow fixed rules that the tables spell out: names
 * match without case, numbers take their leading digits, and text is cut to fifteen characters and
 * loses its surrounding quotes. Writes change or add one line and keep comments, other sections,
 * line ends, links and permissions. A path that is a folder or a pipe, or a rename that fails, is
 * reported once through onProblem and left as it was. holdWrites gathers writes until commit puts
 * them out in one go.
 */
#include "settings/profile_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "settings/config_paths.h"
#include "settings/settings_store.h"
#include "temp_folder.h"

namespace korvel {
namespace {

// Each test gets its own folder, so no file carries over from one test to the next. put and
// contentOf use binary mode, so CR bytes go in and come out exactly as written and the line-end
// tests compare byte for byte.
struct ProfileFixture : ::testing::Test {
    testing::TempFolder temp{"korvel-ini"};
    std::filesystem::path folder = temp.dir();
    std::string path(const std::string& name) { return (folder / name).string(); }
    void put(const std::string& name, const std::string& content) {
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before the code under test opens it.
        std::ofstream(path(name), std::ios::binary) << content;
    }
    std::string contentOf(const std::string& name) {
        std::ifstream in(path(name), std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
};

TEST_F(ProfileFixture, IntegerAndTextReadsFollowThePrivateProfileRules) {
    put("Dovrel.ini",
        "[Position]\r\nFormLeft=1500\r\nFormTop= 250 \r\nFormWidth=12abc\r\nFormHeight=abc\r\n"
        "Empty=\r\nNegative=-40\r\nHex=0x10\r\n"
        "[Settings]\r\nSettings2=4800,n,8,2\r\nLong=0123456789ABCDEFGHIJ\r\nQuoted=\"9600,e,7,"
        "1\"\r\n");
    ProfileFile ini(path("Dovrel.ini"));
    struct IntCase {
        const char* key;
        long expected;
    };
    // Traced: " 250 " gives 250 once the spaces go; "12abc" stops at the first non-digit and gives
    // 12; "abc" has no digits and gives 0, not the default, because the key exists; an empty value
    // and a missing key both give the default 77; "0x10" is read as hex and gives 16.
    for (const IntCase& c : std::initializer_list<IntCase>{{"FormLeft", 1500},
                                                           {"FormTop", 250},
                                                           {"FormWidth", 12},
                                                           {"FormHeight", 0},
                                                           {"Empty", 77},
                                                           {"Negative", -40},
                                                           {"Hex", 16},
                                                           {"Missing", 77}})
        EXPECT_EQ(ini.readInt("Position", c.key, 77), c.expected) << c.key;
    EXPECT_EQ(ini.readInt("position", "formleft", 0), 1500);  // names match without case

    EXPECT_EQ(ini.readText("Settings", "Settings2", "9600,n,8,1"), "4800,n,8,2");
    // The stored value has twenty characters, and only the first fifteen come back.
    EXPECT_EQ(ini.readText("Settings", "Long", ""), "0123456789ABCDE");
    // The quotes around the value are dropped, while the commas inside them stay.
    EXPECT_EQ(ini.readText("Settings", "Quoted", ""), "9600,e,7,1");
    // A default is cut the same way: "a default longe" is its first fifteen characters.
    EXPECT_EQ(ini.readText("Settings", "Missing", "a default longer than fifteen"),
              "a default longe");
    // A file that does not exist reads as all defaults, for numbers and text alike.
    EXPECT_EQ(ProfileFile(path("none.ini")).readInt("Position", "FormLeft", 3000), 3000);
    EXPECT_EQ(ProfileFile(path("none.ini")).readText("Mode", "TRXComm", "2"), "2");
}

TEST_F(ProfileFixture, WritesChangeOneValueAndKeepEverythingElse) {
    put("Dovrel1.ini",
        "; station notes\n[Position]\nFormLeft=100\nFormTop=200\n\n[Other]\nKeep=me\n");
    ProfileFile ini(path("Dovrel1.ini"));
    // An existing key is changed in place, on its own line.
    ASSERT_TRUE(ini.write("Position", "FormTop", "300"));
    // "position" finds the existing [Position] section, so FormVisible goes after that section's
    // last key and before the blank line.
    ASSERT_TRUE(ini.write("position", "FormVisible", "0"));
    // A section that does not exist yet is added at the end of the file, after a blank line.
    ASSERT_TRUE(ini.write("New", "Key", "v"));
    EXPECT_EQ(contentOf("Dovrel1.ini"),
              "; station notes\n[Position]\nFormLeft=100\nFormTop=300\nFormVisible=0\n\n"
              "[Other]\nKeep=me\n\n[New]\nKey=v\n");
}

TEST_F(ProfileFixture, WritesKeepTheLineEndsOfTheFile) {
    // A CRLF file whose first value ends in a CR of its own, the extra "\r" before "\r\n".
    put("crlf.ini", "[Ports]\r\n1=/dev/ttyUSB0\r\r\n2=/dev/ttyUSB1\r\n");
    ProfileFile ini(path("crlf.ini"));
    // readRaw keeps that CR as part of the value, which the compare after the writes relies on.
    const auto before = ini.readRaw("Ports", "1");
    ASSERT_TRUE(ini.write("Ports", "2", "/dev/ttyACM0"));
    // The new section is added with the file's own CRLF ends, including the blank line before it.
    ASSERT_TRUE(ini.write("Position", "FormLeft", "100"));
    EXPECT_EQ(ini.readRaw("Ports", "1"), before);  // a value's own CR survives every write
    EXPECT_EQ(
        contentOf("crlf.ini"),
        "[Ports]\r\n1=/dev/ttyUSB0\r\r\n2=/dev/ttyACM0\r\n\r\n[Position]\r\nFormLeft=100\r\n");
}

TEST_F(ProfileFixture, FirstWriteCreatesTheFileAndItsFolder) {
    ProfileFile ini(path("deep/er/Dovrel.ini"));
    // Reading a file that does not exist finds nothing.
    EXPECT_FALSE(ini.read("Mode", "TRXComm"));
    // The first write creates the folders deep and er as well as the file.
    ASSERT_TRUE(ini.write("Mode", "TRXComm", "5"));
    EXPECT_EQ(ini.readInt("Mode", "TRXComm", 2), 5);
    // A new file gets plain LF line ends.
    EXPECT_EQ(contentOf("deep/er/Dovrel.ini"), "[Mode]\nTRXComm=5\n");
}

TEST_F(ProfileFixture, SettingsStoreKeepsValuesWholeUnderTheConfigFolder) {
    // Points the configuration root at the temporary folder, so the store's file lands there.
    // Every check below is an EXPECT rather than an ASSERT, so the unsetenv at the end always
    // runs.
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    // storeFile places a store under korvel/store/<name>.ini, and configFile places a plain name
    // under korvel/.
    EXPECT_EQ(paths::storeFile("Korvel"), path("korvel/store/Korvel.ini"));
    EXPECT_EQ(paths::configFile("ports.ini"), path("korvel/ports.ini"));
    IniSettingsStore store;
    // Nothing has been saved yet, so the given default comes back.
    EXPECT_EQ(store.get("Korvel", "Settings", "MainLeft", "1000"), "1000");
    // Leading and trailing spaces and the inner quotes are kept, unlike the trimming and quote
    // stripping that readText does.
    store.save("Korvel", "Settings", "Settings1", " 38400,n,8,1 \"as typed\"");
    store.save("Korvel", "Settings", "Line", "one\ntwo");
    EXPECT_EQ(store.get("Korvel", "Settings", "Settings1"), " 38400,n,8,1 \"as typed\"");
    // A newline cannot live in one INI line, so it comes back as a space.
    EXPECT_EQ(store.get("Korvel", "Settings", "Line"), "one two");
    EXPECT_TRUE(std::filesystem::exists(path("korvel/store/Korvel.ini")));
    unsetenv("XDG_CONFIG_HOME");
}

TEST_F(ProfileFixture, AFileThatCannotBeReadIsNeverWrittenAndSaysSoOnce) {
    // A folder where the file should be: it exists and cannot be read (as root, permission
    // bits would not stop a read).
    std::filesystem::create_directories(path("Korvel.ini"));
    ProfileFile ini(path("Korvel.ini"));
    std::vector<std::string> problems;
    ini.onProblem = [&](const std::string& problem) { problems.push_back(problem); };
    // The read, the readInt, which falls back to its default, and the write all fail.
    EXPECT_FALSE(ini.read("Settings", "Meter"));
    EXPECT_EQ(ini.readInt("Settings", "Framesize", 1), 1);
    EXPECT_FALSE(ini.write("Settings", "Meter", "True"));
    // One problem covers all three calls, and it names both the path and the reason.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(path("Korvel.ini")), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("could not be read"), std::string::npos) << problems[0];
    EXPECT_TRUE(std::filesystem::is_directory(path("Korvel.ini")));
}

// A named pipe where the file should be (or a link to a device that never ends) is not read:
// opening a pipe would hold the program until a writer came. It counts as a file that cannot
// be read, and nothing is written to it.
TEST_F(ProfileFixture, APipeWhereTheFileShouldBeIsNeitherReadNorWritten) {
    ASSERT_EQ(::mkfifo(path("ports.ini").c_str(), 0600), 0);
    // Should the read open the pipe, a writer comes and goes so that the test ends (and fails)
    // instead of hanging.
    std::atomic<bool> done{false};
    // Opening a FIFO for writing with O_NONBLOCK fails until some reader has it open. So this open
    // succeeds only if ProfileFile opened the pipe, and closing it then gives that reader
    // end-of-file. The loop retries every 5 ms until done is set.
    std::thread writer([&] {
        while (!done) {
            const int fd = ::open(path("ports.ini").c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                ::close(fd);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    ProfileFile ini(path("ports.ini"));
    std::vector<std::string> problems;
    ini.onProblem = [&](const std::string& problem) { problems.push_back(problem); };
    EXPECT_FALSE(ini.read("Ports", "1"));
    EXPECT_FALSE(ini.write("Ports", "1", "/dev/ttyUSB0"));
    // done must be set before the join, or a writer whose open never succeeds would loop forever.
    done = true;
    writer.join();
    // The read and the write together report once, and the pipe is still a pipe afterwards.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("not a regular file"), std::string::npos) << problems[0];
    EXPECT_TRUE(std::filesystem::is_fifo(path("ports.ini")));
}

TEST_F(ProfileFixture, AFailedWriteIsReportedWithTheFileAndTheReason) {
    // A regular file named "store" sits where the store's folder would be made, so creating store/
    // fails with ENOTDIR, whose text the check looks for.
    put("store", "a file where the folder should be");
    // This constructor is given the store's root folder directly, without the XDG lookup.
    IniSettingsStore store(path("store"));
    std::vector<std::string> problems;
    store.onProblem = [&](const std::string& problem) { problems.push_back(problem); };
    EXPECT_FALSE(store.save("Korvel", "Settings", "Meter", "False"));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(path("store/Korvel.ini")), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("Not a directory"), std::string::npos) << problems[0];
    // Nothing was written, so the get finds no value and returns its default.
    EXPECT_EQ(store.get("Korvel", "Settings", "Meter", "<none>"), "<none>");
}

TEST_F(ProfileFixture, ARenameThatFailsIsReportedAndLeavesNothingBeside) {
    put("Dovrel.ini", "[Position]\nFormLeft=100\n");
    ProfileFile ini(path("Dovrel.ini"));
    std::vector<std::string> problems;
    ini.onProblem = [&](const std::string& problem) { problems.push_back(problem); };
    // From here on, writes change only what the object holds, and commit puts them out.
    ini.holdWrites();
    // The write returns true while held, since nothing has touched the disk yet.
    ASSERT_TRUE(ini.write("Position", "FormLeft", "200"));
    // Before the held write goes out, a non-empty folder takes the file's place: no rename
    // can replace it, not even root's.
    std::filesystem::remove(path("Dovrel.ini"));
    std::filesystem::create_directories(path("Dovrel.ini/kept"));
    // commit returns false and tells onProblem once, with the target path.
    EXPECT_FALSE(ini.commit());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("could not be saved to " + path("Dovrel.ini")), std::string::npos)
        << problems[0];
    EXPECT_TRUE(std::filesystem::is_directory(path("Dovrel.ini/kept")));
    // Only the folder named Dovrel.ini is left in the temporary folder, so whatever the commit
    // prepared beside it is gone.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++entries;
    EXPECT_EQ(entries, 1);
}

TEST_F(ProfileFixture, WritingKeepsALinkALinkAndTheFilesPermissions) {
    put("real.ini", "[Settings]\nMeter=True\n; the user's note\n");
    std::filesystem::permissions(path("real.ini"), std::filesystem::perms(0640));
    // The link's target is the relative name "real.ini", so it resolves inside the temporary
    // folder.
    std::filesystem::create_symlink("real.ini", path("Korvel.ini"));
    ProfileFile ini(path("Korvel.ini"));
    // The write goes through the link to real.ini: the link stays a link, the note line stays, and
    // the 0640 mode set above is kept.
    ASSERT_TRUE(ini.write("Settings", "Meter", "False"));
    EXPECT_TRUE(std::filesystem::is_symlink(path("Korvel.ini")));
    EXPECT_EQ(contentOf("real.ini"), "[Settings]\nMeter=False\n; the user's note\n");
    EXPECT_EQ(std::filesystem::status(path("real.ini")).permissions(),
              std::filesystem::perms(0640));
    // Nothing is left beside the file, whoever else writes there.
    int files = 0;
    // Exactly two entries, real.ini and the link, means no other file is left beside them.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++files;
    EXPECT_EQ(files, 2);
}

TEST_F(ProfileFixture, HeldWritesWriteTheFileOnceAndOutsideChangesAreSeen) {
    ProfileFile ini(path("Dovrel.ini"));
    ini.holdWrites();
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(ini.write("Position", "Key" + std::to_string(i), std::to_string(i)));
    // Five held writes have been made and there is still no file on disk.
    EXPECT_FALSE(std::filesystem::exists(path("Dovrel.ini")));
    // Reads see the held values before commit.
    EXPECT_EQ(ini.readInt("Position", "Key3", -1), 3);
    ASSERT_TRUE(ini.commit());
    // commit writes all five keys, in the order they were written, into a new [Position] section.
    EXPECT_EQ(contentOf("Dovrel.ini"), "[Position]\nKey0=0\nKey1=1\nKey2=2\nKey3=3\nKey4=4\n");
    // Another program writes the file: the next read sees it.
    put("Dovrel.ini", "[Position]\nKey3=33\n");
    // After a commit the object does not keep serving its own copy: the read returns 33, the value
    // of the outside change.
    EXPECT_EQ(ini.readInt("Position", "Key3", -1), 33);
}

}  // namespace
}  // namespace korvel
