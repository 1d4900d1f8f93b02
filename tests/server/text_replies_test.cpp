// The reply parsers against the replies the radios and loggers send, including short and
// malformed ones: a wrong position here moves the amplifier to the wrong band.
#include <gtest/gtest.h>

#include "protocols/text_replies.h"

using namespace dovrel;

namespace {
// A Kenwood IF answer with the given frequency digits, receive function and split flag.
std::string kenwoodIf(const std::string& digits, char function, char split) {
    std::string reply = "IF" + digits + "     +00000000002";
    reply += function;
    reply += '0';
    reply += split;
    return reply + "0000;";
}
}  // namespace

TEST(DovrelParsers, KenwoodRepliesFillTheirFields) {
    struct Case {
        std::string reply;
        ReadingFields expected;
    };
    ReadingFields start;
    auto with = [&](auto change) {
        ReadingFields f = start;
        change(f);
        return f;
    };
    const Case cases[] = {
        {kenwoodIf("00014195000", '0', '1'), with([](ReadingFields& f) {
             f.vfoCode = "0", f.splitCode = "1", f.ifFreqDotted = "14.195.000", f.ifKhz = "14195";
         })},
        {kenwoodIf("00007050000", '2', '0'), with([](ReadingFields& f) {
             f.vfoCode = "2", f.ifFreqDotted = "07.050.000", f.ifKhz = "07050";
         })},
        {"FB00007050000;",
         with([](ReadingFields& f) { f.vfoBFreqDotted = "07.050.000", f.vfoBKhz = "07050"; })},
        {"FA00144300000;",
         with([](ReadingFields& f) { f.vfoAFreqDotted = "44.300.000", f.vfoAKhz = "44300"; })},
        // The prefix need not open the reply.
        {"xxFA00021074000;",
         with([](ReadingFields& f) { f.vfoAFreqDotted = "21.074.000", f.vfoAKhz = "21074"; })},
        // Requests of a logger, cut-off answers and error replies change nothing.
        {"IF;", start},
        {"FB;", start},
        {"FA0001419;", start},
        {kenwoodIf("00014195000", '0', '1').substr(0, 32), start},
        {"?;", start},
        {"", start},
        // Only a frequency field of digits is a frequency: noise, a wrong speed, another device.
        {"FA000AB\rDE000;", start},
        {"FB0001419\xB5"
         "000;",
         start},
        {"FA 0014195000;", start},
        {kenwoodIf("000141A5000", '0', '0'), start},
    };
    for (const auto& c : cases) {
        ReadingFields f = start;
        readKenwoodReply(c.reply, f);
        SCOPED_TRACE(c.reply);
        EXPECT_EQ(f.vfoCode, c.expected.vfoCode);
        EXPECT_EQ(f.splitCode, c.expected.splitCode);
        EXPECT_EQ(f.ifFreqDotted, c.expected.ifFreqDotted);
        EXPECT_EQ(f.ifKhz, c.expected.ifKhz);
        EXPECT_EQ(f.vfoAFreqDotted, c.expected.vfoAFreqDotted);
        EXPECT_EQ(f.vfoAKhz, c.expected.vfoAKhz);
        EXPECT_EQ(f.vfoBFreqDotted, c.expected.vfoBFreqDotted);
        EXPECT_EQ(f.vfoBKhz, c.expected.vfoBKhz);
    }
}

TEST(DovrelParsers, KenwoodIfReadsTheThirtyFirstAndThirtyThirdCharacters) {
    std::string reply = kenwoodIf("00014195000", 'x', 'y');
    ASSERT_EQ(reply[30], 'x');
    ReadingFields f;
    readKenwoodReply(reply, f);
    EXPECT_EQ(f.vfoCode, "x");
    EXPECT_EQ(f.splitCode, "y");
}

TEST(DovrelParsers, Ft2000RepliesAndTransmitVfoCodes) {
    struct Case {
        const char* reply;
        const char* vfoCode;
        const char* splitCode;
    } codes[] = {
        {"FT1;", "0", "1"}, {"FT0;", "1", "0"}, {"FT2;", "7", "8"},
        {"FT;", "7", "8"},  {"FTx;", "7", "8"},
    };
    for (const auto& c : codes) {
        ReadingFields f;
        f.vfoCode = "7", f.splitCode = "8";
        EXPECT_TRUE(readYaesuReply(c.reply, f).transmitVfo) << c.reply;
        EXPECT_EQ(f.vfoCode, c.vfoCode) << c.reply;
        EXPECT_EQ(f.splitCode, c.splitCode) << c.reply;
    }
    ReadingFields f;
    readYaesuReply("FB07050000;", f);
    EXPECT_EQ(f.vfoBFreqDotted, "07.050.000");
    EXPECT_EQ(f.vfoBKhz, "07050");
    readYaesuReply("IF00114195000+000000200000;", f);
    EXPECT_EQ(f.ifFreqDotted, "14.195.000");
    EXPECT_EQ(f.ifKhz, "14195");
    // FA is not read in this family.
    readYaesuReply("FA21074000;", f);
    EXPECT_EQ(f.vfoAKhz, "0");
    // A frequency field that is not all digits is no frequency: the fields keep their values.
    for (const char* noise : {"FB07O50000;",
                              "IF001141\x95"
                              "5000+000000200000;",
                              "FB\r\n050000;"}) {
        EXPECT_FALSE(readYaesuReply(noise, f).vfoB) << noise;
        EXPECT_FALSE(readYaesuReply(noise, f).information) << noise;
    }
    EXPECT_EQ(f.vfoBKhz, "07050");
    EXPECT_EQ(f.ifKhz, "14195");
}

TEST(DovrelParsers, AntennaCommandReadsOnlyFa) {
    ReadingFields f;
    EXPECT_TRUE(readAntennaCommand("FA00014195000;", f).vfoA);
    EXPECT_EQ(f.vfoAFreqDotted, "14.195.000");
    EXPECT_EQ(f.vfoAKhz, "14195");
    EXPECT_FALSE(readAntennaCommand("FB00007050000;", f).vfoA);
    EXPECT_FALSE(readAntennaCommand("FA;", f).vfoA);
    EXPECT_FALSE(readAntennaCommand("FA000AB\rDE000;", f).vfoA);
    EXPECT_EQ(f.vfoAKhz, "14195");
}
