// The reply parser: chunks as the port delivers them, against the status grid, the state
// buttons, the band and segment highlights and the calls into the fault viewer and meter panel.
#include "station_fixture.h"

namespace korvel::controller {
namespace {

// A complete status block ends in its empty line. Several grid cases feed it whole and read
// different rows from it.
const std::string kStandbyBlock =
    "STATE = STANDBY\r\nMODE = HIGH\r\nFREQUENCY = 14195 kHz\r\nBAND = 5\r\nSEGMENT = 3\r\n"
    "TUNE = 56\r\nLOAD = 42\r\n\r\n";
// A block opened by "USER SETTINGS" instead of a STATE line. Its TUNE of 100 is taken, while 150
// is refused in the cases below.
const std::string kUserBlock =
    "USER SETTINGS\r\nFREQUENCY = 21250 kHz\r\nBAND = 7\r\nSEGMENT = 3\r\nTUNE = 100\r\n"
    "LOAD = 7\r\n\r\n";

// One grid check: the chunks arrive in order, then column 1 of the row is compared. An empty
// expected value means the row must still hold its start value.
struct GridCase {
    const char* name;
    std::vector<std::string> chunks;
    long row;
    std::string expected;
};

// Each case builds its own form from the fixture's services, so grid contents never carry over
// from one case to the next.
class ReplyTable : public Station {};

TEST_F(ReplyTable, ChunksIntoGridRows) {
    const GridCase cases[] = {
        {"power on", {"AMPLIFIER IS ON\r\n"}, row::ac, " Amplifier is ON"},
        {"power off", {"AMPLIFIER IS OFF\r\n"}, row::ac, " Amplifier is OFF"},
        {"autotune", {"AUTOTUNE ENABLED\r\n"}, row::autotune, " Enabled"},
        {"not a tune value", {"AUTOTUNE ENABLED\r\n"}, row::tune, ""},
        {"mode", {"MODE = HIGH\r\n"}, row::mode, " High"},
        {"operate", {"STATE = OPERATE\r\n"}, row::oper, " Operate"},
        {"plate voltage", {"HV = 2450 V\r\n"}, row::hv, " 2450 V"},
        {"plate current", {"IP = 820 mA\r\n"}, row::ip, " 820 m"},
        {"block freq", {kStandbyBlock}, row::freq, " 14195 kHz"},
        {"block band", {kStandbyBlock}, row::band, " 5"},
        {"block segment", {kStandbyBlock}, row::seg, " 3"},
        {"block tune", {kStandbyBlock}, row::tune, " 56"},
        {"block load", {kStandbyBlock}, row::load, " 42"},
        {"block mode", {kStandbyBlock}, row::mode, " High"},
        {"off block", {"STATE = OFF\r\nMODE = LOW\r\n\r\n"}, row::ac, " Amplifier is OFF"},
        {"user block freq", {kUserBlock}, row::freq, " 21250 kHz"},
        {"user block tune 100", {kUserBlock}, row::tune, " 100"},
        {"user block load", {kUserBlock}, row::load, " 7"},
        {"user block cut inside CR LF",
         {"USER SETTINGS\r\nBAND = 4\r", "\n\r", "\n"},
         row::band,
         " 4"},
        {"single band line", {"BAND = 2\r\n"}, row::band, " 2"},
        {"single band split in CR LF", {"BAND = 2\r", "\n"}, row::band, " 2"},
        {"single tune line", {"TUNE = 9\r\n"}, row::tune, " 9"},
        {"tune above 100", {"TUNE = 150\r\n"}, row::tune, ""},
        {"block tune above 100", {"STATE = STANDBY\r\nTUNE = 150\r\n\r\n"}, row::tune, ""},
        {"tune not a number", {"TUNE = xy\r\n"}, row::tune, ""},
        {"frequency line", {"FREQUENCY = 3650 kHz\r\n"}, row::freq, " 3650 kHz"},
        {"frequency without unit", {"FREQUENCY = 3650\r\n"}, row::freq, ""},
        {"no line end yet", {"AMPLIFIER IS ON"}, row::ac, ""},
        {"warm-up block proves power",
         {"STATE = WARMUP\r\nMODE = LOW\r\n\r\n"},
         row::ac,
         " Amplifier is ON"},
        {"standby line proves power", {"STATE = STANDBY\r\n"}, row::ac, " Amplifier is ON"},
        {"operate block proves power", {"STATE = OPERATE\r\n\r\n"}, row::ac, " Amplifier is ON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frmAlpha fresh{frmAlphaServices{clock, port, store, messages, shell, faults, meter, link,
                                        desktop, clients}};
        fresh.Form_Load();
        // Two seconds let Timer2 open the port before any reply arrives.
        clock.advance(2000);
        for (const auto& chunk : c.chunks)
            port.arrive(chunk);
        // Only the oper and autotune rows start non-empty, with " Standby" and " Disabled"; every
        // other row starts empty.
        const std::string start = c.row == row::oper       ? " Standby"
                                  : c.row == row::autotune ? " Disabled"
                                                           : "";
        if (c.expected.empty())
            EXPECT_EQ(fresh.flex1.textMatrix(c.row, 1), start);
        else
            EXPECT_EQ(fresh.flex1.textMatrix(c.row, 1), c.expected);
        // Each case closes the port its form opened, so the next fresh form starts with the port
        // closed.
        fresh.mnu_Close_Port.click();
    }
}

// Each finished line updates its row at once, but the block as a whole is applied again only at
// its empty line.
TEST_F(Station, BlockWaitsForItsEmptyLine) {
    loadAndOpen();
    receive("STATE = OPERATE\r\nBAND = 9\r\n");
    EXPECT_EQ(cell(row::oper), " Operate");  // each line on its own
    EXPECT_EQ(cell(row::band), " 9");
    // The band cell is cleared by hand so the block's second write can be seen.
    form.flex1.setTextMatrix(row::band, 1, "");
    receive("\r");
    EXPECT_EQ(cell(row::band), "");
    // The LF completes the empty line and the block rewrites " 9".
    receive("\n");  // the block is complete
    EXPECT_EQ(cell(row::band), " 9");
    // BAND 9 lights index 8, one below the band number; BAND 3 lights index 2 below.
    EXPECT_EQ(litBands(), std::vector<int>{8});
    EXPECT_EQ(form.Label21[0].caption(), "28.00 -");
}

TEST_F(Station, StandbySplitInsideTheKeywordCountsOnlyWhenComplete) {
    loadAndOpen();
    receive("STATE = OPERATE\r\n");
    // "STATE = STAND" has no line end yet, so it does not count; the state changes only once
    // "BY\r\n" completes the line.
    receive("STATE = STAND");
    EXPECT_EQ(cell(row::oper), " Operate");
    receive("BY\r\n\r\n");
    EXPECT_EQ(cell(row::oper), " Standby");
}

TEST_F(Station, StaleStateLineDoesNotStartTheNextBlock) {
    loadAndOpen();
    receive("STATE = OPERATE\r\n");
    form.Text2.setText("STAT");  // a send clears only the line buffer
    form.taste();
    // The earlier, finished OPERATE line must not become the start of this block, so the block's
    // STANDBY wins and button 2 turns green.
    receive(kStandbyBlock);
    EXPECT_EQ(cell(row::oper), " Standby");
    EXPECT_EQ(stateColor(2), ui::colors::green);
}

TEST_F(Station, OperateBlockStopsCountdownAndStatusPoll) {
    loadAndOpen();
    receive("AMPLIFIER IS ON\r\n");
    clock.advance(1000);
    // One second after power-on the countdown on Timer5 shows "2 :55".
    ASSERT_EQ(timekey(), "2 :55");
    // An operate block stops the countdown and the status poll (Timer6), and turns button 2 red
    // with a white " OPR".
    receive("STATE = OPERATE\r\nMODE = LOW\r\n\r\n");
    EXPECT_FALSE(form.Timer5.enabled());
    EXPECT_EQ(timekey(), "");
    EXPECT_FALSE(form.Timer6.enabled());
    EXPECT_EQ(stateColor(2), ui::colors::red);
    EXPECT_EQ(form.Command1[2].caption(), " OPR");
    EXPECT_EQ(form.Command1[2].foreColor(), ui::colors::white);
}

TEST_F(Station, StandbyLineStopsCountdownAndStartsStatusPoll) {
    loadAndOpen();
    // The Command5 click comes before the reply, and only then does the warm-up line start Timer5;
    // a lone standby line then swaps Timer5 for Timer6.
    form.Command5.click();
    receive("AMPLIFIER IS ON\r\n3 MINUTE WARM-UP\r\n");
    EXPECT_TRUE(form.Timer5.enabled());
    receive("STATE = STANDBY\r\n");
    EXPECT_FALSE(form.Timer5.enabled());
    EXPECT_TRUE(form.Timer6.enabled());
}

TEST_F(Station, WarmUpLineStartsCountdownOnlyWhenPowerIsOn) {
    loadAndOpen();
    // While the ac row does not say power is on, the warm-up line starts nothing.
    receive("3 MINUTE WARM-UP\r\n");
    EXPECT_FALSE(form.Timer5.enabled());
    // Setting the cell by hand is enough to count as power on.
    form.flex1.setTextMatrix(row::ac, 1, " Amplifier is ON");
    receive("3 MINUTE WARM-UP\r\n");  // contains "RM", but not at the start of a line
    EXPECT_TRUE(form.Timer5.enabled());
    // The warm-up line is not passed to the meter panel.
    EXPECT_TRUE(meter.raw.empty());
}

// The power-on reply cut at every position by a command sent while it arrives (the go cycle
// sends "freq" at any moment): the reply is taken all the same.
TEST_F(Station, PowerOnReplyCutBySendIsNotLost) {
    // The reply has two lines, so cuts fall inside words, inside CR LF pairs and between the
    // lines.
    const std::string reply = "AMPLIFIER IS ON\r\n3 MINUTE WARM-UP\r\n";
    // Every cut from 1 to size-1 splits the reply once, and a freq line is sent between the two
    // halves.
    for (std::size_t cut = 1; cut < reply.size(); ++cut) {
        SCOPED_TRACE(cut);
        frmAlpha fresh{frmAlphaServices{clock, port, store, messages, shell, faults, meter, link,
                                        desktop, clients}};
        fresh.Form_Load();
        clock.advance(2000);
        // The OFF line comes first, so the ON state can only come from the reply itself.
        port.arrive("AMPLIFIER IS OFF\r\n");
        port.arrive(reply.substr(0, cut));
        fresh.Text2.setText("freq 01830");
        fresh.taste();
        port.arrive(reply.substr(cut));
        EXPECT_EQ(fresh.flex1.textMatrix(row::ac, 1), " Amplifier is ON");
        EXPECT_EQ(fresh.Command1[0].backColor(), ui::colors::red);
        EXPECT_TRUE(fresh.Timer5.enabled());
        // Nothing of the reply is left in the line buffer after it is taken.
        EXPECT_EQ(fresh.Text1.text(), "");
        fresh.mnu_Close_Port.click();
    }
}

// A power display that missed the power-on reply is put right by the next status block.
TEST_F(Station, StatusBlockCorrectsAMissedPowerOn) {
    loadAndOpen();
    receive("AMPLIFIER IS OFF\r\n");
    ASSERT_EQ(form.Command1[0].caption(), " Off");
    // A warm-up block counts as power on: the ac row, a red button 0 and " ON" all follow it.
    receive("STATE = WARMUP\r\nMODE = LOW\r\nFREQUENCY = 1830 kHz\r\n\r\n");
    EXPECT_EQ(cell(row::ac), " Amplifier is ON");
    EXPECT_EQ(stateColor(0), ui::colors::red);
    EXPECT_EQ(form.Command1[0].caption(), " ON");
    // An OFF block turns button 0 green again.
    receive("STATE = OFF\r\nMODE = LOW\r\n\r\n");
    EXPECT_EQ(stateColor(0), ui::colors::green);
}

TEST_F(Station, MeterLinesGoToTheMeterPanel) {
    loadAndOpen();
    // The "RM" prefix and its value can arrive in separate chunks; "RM0" plus "1234" reaches the
    // meter as "01234".
    receive("RM0");
    receive("1234\r\n");
    // The meter gets whatever follows "RM" unchanged, punctuation included.
    receive("AUTOTUNE DISABLED\r\nRM:;<=>\r\n");
    EXPECT_EQ(meter.raw, (std::vector<std::string>{"01234", ":;<=>"}));
    EXPECT_EQ(form.Text1.text(), "");
    // A meter line taken at its CR leaves the LF for the next chunk.
    receive("RM00000\r");
    receive("\nRM11111\r\n");
    EXPECT_EQ(meter.raw.back(), "11111");
    EXPECT_EQ(form.Text1.text(), "");
}

TEST_F(Station, FaultLogLineOpensTheViewer) {
    loadAndOpen();
    // A fault log line waits for its CR LF. The viewer then gets the joined text without the line
    // end, decodes it once and is shown.
    receive("SFAULT LOG =  0  0  3  12");
    EXPECT_EQ(faults.decodes, 0);
    receive("  7  0  0  1\r\n");
    EXPECT_EQ(faults.input, "SFAULT LOG =  0  0  3  12  7  0  0  1");
    EXPECT_EQ(faults.decodes, 1);
    EXPECT_TRUE(faults.visible);
    EXPECT_EQ(form.Text1.text(), "");
    // A lower-case "hfault log" line also reaches the viewer.
    receive("hfault log =  1\r\n");
    EXPECT_EQ(faults.input, "hfault log =  1");

    // A log line behind an earlier line end waits for its own before it is decoded.
    const int decodes = faults.decodes;
    receive("\nOK\r\nSFAULT LOG =  3  17");
    EXPECT_EQ(faults.decodes, decodes);
    // Only the line end after "  5" triggers one more decode, with the parts joined across chunks.
    receive("  5\r\n");
    EXPECT_EQ(faults.decodes, decodes + 1);
    EXPECT_EQ(faults.input, "SFAULT LOG =  3  17  5");
}

// The state buttons are recomputed from the grid after each reply, so colour and caption always
// match the cells.
TEST_F(Station, ButtonsFollowTheGridAfterEveryNotification) {
    loadAndOpen();
    receive("AMPLIFIER IS OFF\r\n");
    EXPECT_EQ(stateColor(0), ui::colors::green);
    EXPECT_EQ(form.Command1[0].caption(), " Off");
    EXPECT_EQ(stateColor(6), ui::colors::green);  // the grid starts with " Disabled"
    // Three replies arrive in one chunk, and each one is taken on its own.
    receive("AMPLIFIER IS ON\r\nAUTOTUNE ENABLED\r\nMODE = HIGH\r\n");
    EXPECT_EQ(stateColor(0), ui::colors::red);
    EXPECT_EQ(form.Command1[0].caption(), " ON");
    EXPECT_EQ(form.Command1[0].foreColor(), ui::colors::white);
    // Every reply of the chunk is taken, each on its own.
    EXPECT_EQ(cell(row::autotune), " Enabled");
    EXPECT_EQ(cell(row::mode), " High");
    EXPECT_EQ(stateColor(6), ui::colors::red);
    EXPECT_EQ(form.Command1[6].caption(), "Enabled");
}

// The user block sets the band, the tune and the band highlight, while the lines after it in the
// same read still reach the grid and the meter.
TEST_F(Station, RepliesInOneChunkOrSplitAcrossChunksAreAllTaken) {
    loadAndOpen();
    // A burst: a user block, a state line and a meter line in one read.
    receive(
        "USER SETTINGS\r\nFREQUENCY = 7050 kHz\r\nBAND = 3\r\nSEGMENT = 1\r\n"
        "TUNE = 39\r\nLOAD = 44\r\n\r\nAUTOTUNE ENABLED\r\nRM12345\r\n");
    // BAND 3 lights index 2.
    EXPECT_EQ(litBands(), std::vector<int>{2});
    EXPECT_EQ(cell(row::tune), " 39");
    EXPECT_EQ(cell(row::autotune), " Enabled");
    // Only one meter line arrived, so the panel holds one value.
    EXPECT_EQ(meter.raw, std::vector<std::string>{"12345"});
    // The same replies cut anywhere, the line end of one between two reads.
    receive("AUTOTUNE DISABLED\r");
    receive("\nMODE = HI");
    receive("GH\r\nBAND = 5\r\n");
    EXPECT_EQ(cell(row::autotune), " Disabled");
    EXPECT_EQ(cell(row::mode), " High");
    EXPECT_EQ(cell(row::band), " 5");
    EXPECT_EQ(form.Text1.text(), "");
}

// After Command5, a STATE prefix and a USER prefix are left open, and then 100 kB arrive with no
// line end.
TEST_F(Station, UnfinishedRepliesCannotGrowTheBuffers) {
    loadAndOpen();
    form.Command5.click();
    const std::string junk(1000, 'x');
    // The three reply buffers must stay within replyBufferLimit, and the receive terminal within
    // 16000 characters plus one chunk.
    receive("STATE = ");
    receive("USER ");
    for (int i = 0; i < 100; ++i)
        receive(junk);
    EXPECT_LE(form.txt3.text().size(), replyBufferLimit);
    EXPECT_LE(form.txt5.text().size(), replyBufferLimit);
    EXPECT_LE(form.Text1.text().size(), replyBufferLimit);
    EXPECT_LE(form.Term.text().size(), 16000u + junk.size());
    // The CR LF closes the junk line, so the standby block after it parses normally.
    receive("\r\n" + kStandbyBlock);  // the parser still works afterwards
    EXPECT_EQ(cell(row::band), " 5");
}

}  // namespace
}  // namespace korvel::controller
