// The simulated amplifier: its answers in the forms the controller parses, the band plan,
// the warm-up and metering in time, and the line handling (command splitting, pacing, splits).
#include <gtest/gtest.h>

#include "amplifier_model.h"
#include "band_plan.h"
#include "line_io.h"

namespace ampsim {
namespace {

// With a 10000 ms warm-up, advance reports standby exactly at 10000 and not at 9999, whatever
// warm-up the AC ON text names. Commands match case-insensitively, as oper on shows.
TEST(AmpsimModel, PowerWarmUpStandbyAndOperate) {
    AmplifierModel amp({.warmUpMs = 10000});
    EXPECT_EQ(amp.command("OPER ON", 0), "ERROR: NOT READY (OFF)\r\n");
    EXPECT_EQ(amp.command("AC ON", 0), "AMPLIFIER IS ON\r\n3 MINUTE WARM-UP\r\n");
    EXPECT_EQ(amp.command("OPER ON", 100), "ERROR: NOT READY (WARMING UP)\r\n");
    EXPECT_EQ(amp.command("STAT", 100).substr(0, 16), "STATE = WARMUP\r\n");
    EXPECT_EQ(amp.nextEventMs(), 10000);
    EXPECT_EQ(amp.advance(9999), "");
    EXPECT_EQ(amp.advance(10000), "STATE = STANDBY\r\n");
    EXPECT_EQ(amp.command("oper on", 10001), "STATE = OPERATE\r\n");
    EXPECT_EQ(amp.command("HV", 10001), "HV = 1800 V\r\n");
    EXPECT_EQ(amp.command("IP", 10001), "IP = 0.82A\r\n");  // fits the controller's 6 characters
    EXPECT_EQ(amp.command("OPER OFF", 10002), "STATE = STANDBY\r\n");
    EXPECT_EQ(amp.command("AC OFF", 10003), "AMPLIFIER IS OFF\r\n");
    EXPECT_EQ(amp.power(), AmplifierModel::Power::Off);
}

// A fresh model is off, so AC, HV and IP give off values. An empty reply means the command is
// taken without an answer.
TEST(AmpsimModel, AnswersEveryCommandOfTheController) {
    AmplifierModel amp;
    struct Case {
        const char* command;
        const char* reply;
    } cases[] = {
        {"Mode High", "MODE = HIGH\r\n"},
        {"Mode LOW", "MODE = LOW\r\n"},
        {"AUTOTUNE ON", "AUTOTUNE ENABLED\r\n"},
        {"AUTOTUNE", "AUTOTUNE ENABLED\r\n"},
        {"AUTOTUNE OFF", "AUTOTUNE DISABLED\r\n"},
        {"SF", "SFAULT LOG =  0  0  0  0  0  3  12  7\r\n"},
        {"HF", "HFAULT LOG =  0  0  0  0  0  0  0  21\r\n"},
        {"ANTENNA = ON", ""},
        {"EXT ON", ""},
        {"EXT OFF", ""},
        {"GPIO OFF", ""},
        {"RM ON", ""},
        {"AC", "AMPLIFIER IS OFF\r\n"},
        {"HV", "HV = 0 V\r\n"},
        {"IP", "IP = 0.00A\r\n"},
        {"DM B79D", "MEM B79D = 5A\r\n"},
        {"Band 10", "ERROR: INVALID BAND\r\n"},
        {"freq 5000", "ERROR: FREQUENCY OUT OF RANGE\r\n"},
        {"freq abc", "ERROR: FREQUENCY OUT OF RANGE\r\n"},
        {"HELLO", "ERROR: UNKNOWN COMMAND\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(amp.command(c.command, 0), c.reply) << c.command;
}

// 14195 kHz lands in band 5, segment 2, and the reply is a block ended by an empty line. Two TUNE
// UP raise tune by two, while LOAD DOWN leaves it as it is. After SEG 4 moves to 14300, coming
// back to 14150 must bring that raised tune back.
TEST(AmpsimModel, FrequencyPicksBandAndSegmentAndKeepsTuneAndLoadPerSegment) {
    AmplifierModel amp;
    const std::string reply = amp.command("freq 14195", 0);
    EXPECT_EQ(
        reply.rfind("USER SETTINGS\r\nFREQUENCY = 14195 kHz\r\nBAND = 5\r\nSEGMENT = 2\r\n", 0),
        0u);
    EXPECT_EQ(reply.substr(reply.size() - 4), "\r\n\r\n");
    const int tune = amp.tune();
    amp.command("TUNE UP", 0);
    amp.command("TUNE UP", 0);
    amp.command("LOAD DOWN", 0);
    EXPECT_EQ(amp.tune(), tune + 2);
    amp.command("SEG 4", 0);
    EXPECT_EQ(amp.frequency(), 14300);
    amp.command("freq 14150", 0);
    EXPECT_EQ(amp.tune(), tune + 2);
    // Choosing a band sets the frequency too, here 28000 for band 9.
    amp.command("Band 9", 0);
    EXPECT_EQ(amp.band(), 9);
    EXPECT_EQ(amp.frequency(), 28000);
}

// Edges inside a band: 1839 is the last frequency of segment 1 and 1840 the first of segment 2. A
// band's top frequency, such as 2000 or 29700, belongs to its last segment.
TEST(AmpsimBandPlan, SegmentBoundaries) {
    struct Case {
        long kHz;
        int band, segment;
    } cases[] = {{1800, 1, 1},  {1839, 1, 1},  {1840, 1, 2},  {2000, 1, 5},  {3500, 2, 1},
                 {3999, 2, 5},  {7199, 3, 2},  {10100, 4, 2}, {21499, 7, 5}, {24500, 8, 1},
                 {28399, 9, 1}, {28400, 9, 2}, {29599, 9, 4}, {29600, 9, 5}, {29700, 9, 5}};
    for (const auto& c : cases) {
        const auto where = bandSegmentOf(c.kHz);
        ASSERT_TRUE(where) << c.kHz;
        EXPECT_EQ(where->band, c.band) << c.kHz;
        EXPECT_EQ(where->segment, c.segment) << c.kHz;
    }
    // Below the lowest band, above the highest and in the gaps between bands, there is no band.
    for (long outside : {1799L, 2001L, 5000L, 14501L, 29701L})
        EXPECT_FALSE(bandSegmentOf(outside));
}

// Readings are asked for while the amplifier is off, and none come. With no warm-up, advance(250)
// reaches standby. A reading is RM, five characters from '0' to 'l', then CR LF: nine bytes.
TEST(AmpsimModel, MeterLinesFollowTheStateWhileOn) {
    AmplifierModel amp({.warmUpMs = 0, .meterIntervalMs = 250});
    amp.command("RM ON", 0);
    EXPECT_EQ(amp.advance(250), "");  // off: no readings
    amp.command("AC ON", 250);
    amp.advance(250);
    amp.command("OPER ON", 251);
    const std::string line = amp.advance(600);
    ASSERT_EQ(line.size(), 9u);
    EXPECT_EQ(line.substr(0, 2), "RM");
    EXPECT_EQ(line.substr(7), "\r\n");
    for (char c : line.substr(2, 5))
        EXPECT_TRUE(c >= '0' && c <= 'l') << c;
    EXPECT_GT(line[2], '0');  // output power in operate
}

TEST(AmpsimLine, SplitsCommandsAtCrOrLfAndDropsOverlongLines) {
    CommandSplitter splitter;
    // CR and LF each end a command, so CR CR LF gives one command and two empty ones, and ST waits
    // for AT to make STAT.
    EXPECT_EQ(splitter.take("EXT OFF\r\r\nST"), (std::vector<std::string>{"EXT OFF", "", ""}));
    EXPECT_EQ(splitter.take("AT\r\n"), (std::vector<std::string>{"STAT", ""}));
    EXPECT_EQ(splitter.take("AC\rRM ON\r"), (std::vector<std::string>{"AC", "RM ON"}));
    // The thousand x are dropped and counted once. The CR that ends them gives nothing, and the LF
    // after it gives an empty command.
    EXPECT_TRUE(splitter.take(std::string(1000, 'x')).empty());
    EXPECT_EQ(splitter.take("\r\nSF\r"), (std::vector<std::string>{"", "SF"}));
    EXPECT_EQ(splitter.overlong(), 1);
}

// The timestamps of the road benchmark mean "the first byte of this line arrived": a line cut
// across reads keeps the time of its first piece, whatever came before it in the same read.
TEST(AmpsimLine, EachLineCarriesTheArrivalOfItsFirstByte) {
    CommandSplitter splitter;
    using Lines = std::vector<std::pair<std::string, std::int64_t>>;
    auto take = [&](const std::string& bytes, std::int64_t at) {
        Lines lines;
        for (const auto& line : splitter.takeLines(bytes, at))
            lines.emplace_back(line.text, line.firstByteAt);
        return lines;
    };
    // fr stays pending with time 10. eq 1419 at 20 adds to it without making a line, so freq
    // 14195, finished at 30, keeps time 10.
    EXPECT_EQ(take("ANTENNA = ON\r\nfr", 10), (Lines{{"ANTENNA = ON", 10}, {"", 10}}));
    EXPECT_EQ(take("eq 1419", 20), Lines{});
    EXPECT_EQ(take("5\r", 30), (Lines{{"freq 14195", 10}}));
    EXPECT_EQ(take("\nSF\r\n", 40), (Lines{{"", 40}, {"SF", 40}, {"", 40}}));
    // An overlong line is dropped; the line after it has its own time.
    take(std::string(CommandSplitter::maxLine + 5, 'x'), 50);
    // This CR only ends the dropped line. HF starts at 60 and keeps that time when it ends at 70.
    EXPECT_EQ(take("\rHF", 60), (Lines{}));
    EXPECT_EQ(take("\r", 70), (Lines{{"HF", 60}}));
}

// At one character per ms, A leaves at 100 and B and C by 102. D, due at 103, waits out the 40 ms
// pause after the third character, so it leaves at 143. Rate 0 sends everything at once.
TEST(AmpsimLine, PacesAtTheCharacterRateAndPausesAtSplits) {
    PacedOutput paced(1.0, {3}, 40);
    paced.push("ABCDEF", 100);
    EXPECT_EQ(paced.take(100), "A");
    EXPECT_EQ(paced.take(102), "BC");
    EXPECT_EQ(paced.take(120), "");  // the pause after the third character
    EXPECT_EQ(paced.nextDueMs(), 143);
    EXPECT_EQ(paced.take(143), "D");
    EXPECT_EQ(paced.take(200), "EF");
    EXPECT_TRUE(paced.empty());

    PacedOutput unpaced(0.0, {}, 0);
    unpaced.push("STATE = STANDBY\r\n", 5);
    EXPECT_EQ(unpaced.take(5), "STATE = STANDBY\r\n");
}

}  // namespace
}  // namespace ampsim
