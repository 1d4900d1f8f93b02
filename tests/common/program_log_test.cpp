// The command line every program takes, and the program log: its levels, what it gathers
// (the suite's lines, std::cerr, Qt's messages, serial traffic at debug) and its bound with
// one rotation.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QtGlobal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>

#include "app/command_line.h"
#include "app/program_log.h"
#include "korvel/version.h"
#include "log/log.h"
#include "temp_folder.h"

namespace korvel::app {
namespace {

namespace fs = std::filesystem;

// The name and description the parser uses; the name starts the usage and version lines, as in
// "korvel ".
const ProgramInfo program{"korvel", "The amplifier controller."};

// Reads a whole file as text. A file that could not be opened yields an empty string.
std::string fileText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each row gives the arguments, whether the program stops, its exit code (0 for help and version,
// 2 for an error), a piece of expected text and the resulting level. Qt's own options pass through
// without an error.
TEST(CommandLine, HelpVersionAndLogLevel) {
    const struct {
        std::vector<const char*> args;
        bool exitNow;
        int code;
        std::string says;  // in the output or the error
        log::Level level;
    } cases[] = {
        {{"--help"}, true, 0, "Usage: korvel [options]", log::Level::Info},
        {{"-h"}, true, 0, "--log-level <level>", log::Level::Info},
        {{"--version"}, true, 0, std::string("korvel ") + versionText + "\n", log::Level::Info},
        {{"-v"}, true, 0, std::string("korvel ") + versionText + "\n", log::Level::Info},
        {{}, false, 0, "", log::Level::Info},
        {{"--log-level", "debug"}, false, 0, "", log::Level::Debug},
        {{"--log-level=WARNING"}, false, 0, "", log::Level::Warning},
        {{"--log-level", "error"}, false, 0, "", log::Level::Error},
        {{"-platform", "offscreen"}, false, 0, "", log::Level::Info},  // left to Qt
        {{"-platformtheme", "gtk3", "-qwindowicon", "a.png"}, false, 0, "", log::Level::Info},
        {{"-qmljsdebugger=port:3768", "-widgetcount", "-nograb"}, false, 0, "", log::Level::Info},
        {{"--log-level", "loud"}, true, 2, "error, warning, info or debug", log::Level::Info},
        {{"--log-level"}, true, 2, "--help", log::Level::Info},
        {{"--bogus"}, true, 2, "bogus", log::Level::Info},
        {{"stray"}, true, 2, "stray", log::Level::Info},
    };
    for (const auto& c : cases) {
        // The program path comes first, as on a real command line, and the parser must skip it.
        QStringList arguments{"/usr/bin/korvel"};
        std::string shown;
        for (const char* a : c.args) {
            arguments << a;
            shown += std::string(a) + " ";
        }
        SCOPED_TRACE(shown);
        const CommandLine line = parseCommandLine(arguments, program);
        EXPECT_EQ(line.exitNow, c.exitNow);
        EXPECT_EQ(line.exitCode, c.code);
        // An empty expected text is found in any string, so rows without one check nothing here.
        EXPECT_NE((line.output + line.error).find(c.says), std::string::npos)
            << line.output << line.error;
        // Help and version write only output; an error (code 2) writes only error text.
        if (c.exitNow && c.code == 0) {
            EXPECT_TRUE(line.error.empty());
        }
        if (c.code != 0) {
            EXPECT_TRUE(line.output.empty());
        }
        // The log level counts only when the program goes on.
        if (!c.exitNow) {
            EXPECT_EQ(line.logLevel, c.level);
        }
    }
}

TEST(ProgramLog, HoldsWhatStandardErrorHoldsWithTimes) {
    testing::TempFolder folder{"korvel-log"};
    const std::string dir = folder.path() + "/state/korvel";  // made by the log
    {
        // While this object lives, it takes the suite's lines, std::cerr and Qt's messages into
        // korvel.log and creates the missing folders. The scope ends it, so the file is closed
        // before it is read.
        ProgramLog programLog("korvel", log::Level::Info, dir);
        ASSERT_TRUE(programLog.fileOpen());
        log::write(log::Level::Info, "korvel: the amplifier answers again");
        std::cerr << "korvel: no session bus; the link is not served" << std::endl;
        qWarning("a warning of Qt's");
        // At Info, serial traffic and debug lines are dropped.
        log::serialTraffic("/dev/ttyUSB0", true, "freq 01830\r\n");  // info: not logged
        log::write(log::Level::Debug, "not logged at info");
        log::write(log::Level::Warning, "a reply with \x1b]0;a title\x07 in it, verf\xc3\xbcgbar");
    }
    const std::string text = fileText(dir + "/korvel.log");
    // Each line starts with the date and the time to the millisecond, then the level name padded
    // with spaces.
    EXPECT_TRUE(
        std::regex_search(text, std::regex(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} info +)"
                                           R"(korvel: the amplifier answers again\n)")))
        << text;
    // A line written to std::cerr lands in the log as a warning.
    EXPECT_NE(text.find("warning korvel: no session bus; the link is not served\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("a warning of Qt's"), std::string::npos) << text;
    EXPECT_EQ(text.find("freq"), std::string::npos) << text;
    EXPECT_EQ(text.find("not logged"), std::string::npos) << text;
    // Control characters are shown, not written: the log cannot drive a terminal; UTF-8 stays.
    EXPECT_NE(text.find("a reply with <1B>]0;a title<07> in it, verf\xc3\xbcgbar\n"),
              std::string::npos)
        << text;

    // Without the program log, the suite's lines go back to standard error alone.
    EXPECT_FALSE(log::enabled(log::Level::Debug));
    // Once the log has ended, warnings pass and debug does not.
    EXPECT_TRUE(log::enabled(log::Level::Warning));
}

TEST(ProgramLog, DebugLevelAddsTheSerialTrafficEachWay) {
    testing::TempFolder folder{"korvel-log"};
    {
        ProgramLog programLog("dovrel", log::Level::Debug, folder.path());
        log::serialTraffic("/dev/ttyUSB0", true, "IF;");
        // The explicit length 6 keeps the NUL byte, where the constructor taking only a pointer
        // would stop.
        log::serialTraffic("/dev/ttyUSB0", false, std::string("\xFE\xFE\x00\xFD\r\n", 6));
    }
    const std::string text = fileText(folder.dir() / "dovrel.log");
    // Level names are padded to seven characters, the length of "warning", so "debug" takes three
    // spaces.
    EXPECT_NE(text.find("debug   /dev/ttyUSB0 sent: IF;\n"), std::string::npos) << text;
    // Bytes that are not printable show as two hex digits in angle brackets, and CR and LF show by
    // name.
    EXPECT_NE(text.find("/dev/ttyUSB0 received: <FE><FE><00><FD><CR><LF>\n"), std::string::npos)
        << text;
}

TEST(ProgramLog, BoundedWithOneRotation) {
    testing::TempFolder folder{"korvel-log"};
    constexpr std::size_t bound = 4096;
    const std::string line(100, 'x');
    {
        ProgramLog programLog("korvel", log::Level::Info, folder.path(), bound);
        // Each line is about 110 bytes, so 200 lines come to about 22 KB, some five times the
        // 4096-byte bound.
        for (int i = 0; i < 200; ++i)  // about five bounds' worth
            log::write(log::Level::Info, "line " + std::to_string(i) + " " + line);
    }
    const fs::path current = folder.dir() / "korvel.log";
    const fs::path older = folder.dir() / "korvel.1.log";
    ASSERT_TRUE(fs::exists(current));
    ASSERT_TRUE(fs::exists(older));
    // Only one older file is kept, so no korvel.2.log appears however often the log rotates.
    EXPECT_FALSE(fs::exists(folder.dir() / "korvel.2.log"));
    EXPECT_LE(fs::file_size(current), bound);
    EXPECT_LE(fs::file_size(older), bound);
    // The newest line is in the current file, and the first line has gone from it.
    EXPECT_NE(fileText(current).find("line 199 "), std::string::npos);
    EXPECT_EQ(fileText(current).find("line 0 "), std::string::npos);
}

// A second copy of the program at the same time (another session) rotating the same file
// would rename the first copy's lines away: it writes a file of its own, and the name is free
// again once its copy ends.
TEST(ProgramLog, TwoCopiesAtOnceKeepTheirOwnFiles) {
    testing::TempFolder folder{"korvel-log"};
    constexpr std::size_t bound = 4096;
    const std::string line(100, 'x');
    {
        ProgramLog first("korvel", log::Level::Info, folder.path(), bound);
        log::write(log::Level::Info, "the first copy's line");
        // flush puts the first copy's line on disk before the second copy starts.
        first.flush();
        {
            ProgramLog second("korvel", log::Level::Info, folder.path(), bound);
            // The first copy holds korvel.log, so the second copy takes korvel-2.log.
            EXPECT_EQ(second.path(), folder.path() + "/korvel-2.log");
            for (int i = 0; i < 200; ++i)  // rotates its own file several times
                log::write(log::Level::Info, "second " + std::to_string(i) + " " + line);
        }
        // The second copy has ended here. The first copy's file still holds its line, because the
        // rotations touched only the korvel-2 files.
        EXPECT_NE(fileText(first.path()).find("the first copy's line"), std::string::npos);
        EXPECT_NE(fileText(folder.dir() / "korvel-2.log").find("second 199 "), std::string::npos);
        EXPECT_TRUE(fs::exists(folder.dir() / "korvel-2.1.log"));
        // With the second copy gone, korvel-2.log is free again, while the first copy still holds
        // korvel.log.
        ProgramLog third("korvel", log::Level::Info, folder.path(), bound);
        EXPECT_EQ(third.path(), folder.path() + "/korvel-2.log");
    }
    // Every copy has ended, so the plain name is taken again.
    ProgramLog alone("korvel", log::Level::Info, folder.path(), bound);
    EXPECT_EQ(alone.path(), folder.path() + "/korvel.log");
}

TEST(ProgramLog, AFolderThatCannotBeWrittenCostsOnlyTheFile) {
    testing::TempFolder folder{"korvel-log"};
    // folder.write makes a regular file named state, and that file is given as the log's folder.
    const std::string notAFolder = folder.write("state", "a file where the folder should be");
    ProgramLog programLog("korvel", log::Level::Debug, notAFolder);
    // There is no file, but the program goes on: lines and serial traffic are still accepted, and
    // the requested Debug level still applies.
    EXPECT_FALSE(programLog.fileOpen());
    log::write(log::Level::Info, "still running");
    log::serialTraffic("/dev/ttyS0", true, "STAT\r\n");
    EXPECT_TRUE(log::enabled(log::Level::Debug));
}

}  // namespace
}  // namespace korvel::app

int main(int argc, char** argv) {
    // One application object serves every test in this program and is made before gtest reads its
    // flags.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
