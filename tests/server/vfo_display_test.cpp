// The transmit decision and what it publishes: lbl6 is what moves the amplifier's band.
#include <gtest/gtest.h>

#include "protocols/vfo_display.h"

using namespace dovrel;
namespace colors = korvel::ui::colors;

namespace {
// The three sources carry different frequencies, so each case shows where a display got its value:
// IF 14195, A 21074, B 07050.
ReadingFields kenwoodFields(const char* vfo, const char* split) {
    ReadingFields f;
    f.vfoCode = vfo, f.splitCode = split;
    f.ifFreqDotted = "14.195.000", f.ifKhz = "14195";
    f.vfoAFreqDotted = "21.074.000", f.vfoAKhz = "21074";
    f.vfoBFreqDotted = "07.050.000", f.vfoBKhz = "07050";
    return f;
}
}  // namespace

// With code 0 Digital1 shows IF and Digital2 shows B. With code 1 Digital1 shows A and Digital2
// shows IF. The split flag flips the transmit side: for 1/0, transmit is B, which is the receiving
// VFO, so lbl6 is IF 14195; for 1/1, transmit is A, giving 21074.
TEST(DovrelVfoDisplay, KenwoodTableOfCodes) {
    struct Case {
        const char *vfo, *split;
        bool lbl1Yellow;
        const char *caption, *lbl3, *lbl4, *digital1, *digital2, *lbl1, *lbl2, *lbl6;
    } cases[] = {
        {"0", "0", true, "TX VFO: A", "A", "", "14.195.000", "07.050.000", "14195", "07050",
         "14195"},
        {"0", "1", false, "TX VFO: B", "", "B", "14.195.000", "07.050.000", "14195", "07050",
         "07050"},
        {"1", "0", false, "TX VFO: B", "", "B", "21.074.000", "14.195.000", "21074", "14195",
         "14195"},
        {"1", "1", true, "TX VFO: A", "A", "", "21.074.000", "14.195.000", "21074", "14195",
         "21074"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.vfo) + c.split);
        // A fresh panel per case, so nothing carries over from the previous row.
        FrequencyPanel panel;
        showKenwoodVfo(panel, kenwoodFields(c.vfo, c.split));
        EXPECT_EQ(panel.lbl1.backColor(), c.lbl1Yellow ? colors::yellow : colors::windowBackground);
        EXPECT_EQ(panel.lbl2.backColor(), c.lbl1Yellow ? colors::windowBackground : colors::yellow);
        EXPECT_EQ(panel.frm1.caption(), c.caption);
        EXPECT_EQ(panel.frm3.caption(), c.caption);
        EXPECT_EQ(panel.lbl3.caption(), c.lbl3);
        EXPECT_EQ(panel.lbl4.caption(), c.lbl4);
        EXPECT_EQ(panel.Digital1.text(), c.digital1);
        EXPECT_EQ(panel.Digital2.text(), c.digital2);
        EXPECT_EQ(panel.lbl1.caption(), c.lbl1);
        EXPECT_EQ(panel.lbl2.caption(), c.lbl2);
        EXPECT_EQ(panel.lbl6.caption(), c.lbl6);
        EXPECT_EQ(panel.Digital1.foreColor(), c.lbl1Yellow ? colors::orange : colors::green);
        EXPECT_EQ(panel.Digital2.foreColor(), c.lbl1Yellow ? colors::green : colors::orange);
    }
}

TEST(DovrelVfoDisplay, KenwoodMemoryAndUnknownCodes) {
    FrequencyPanel panel;
    showKenwoodVfo(panel, kenwoodFields("0", "0"));
    // Code 2 is memory. Both labels turn red, the markers become "M", lbl6 falls back to "0", and
    // Digital1 is greyed.
    showKenwoodVfo(panel, kenwoodFields("2", "0"));
    EXPECT_EQ(panel.lbl1.backColor(), colors::red);
    EXPECT_EQ(panel.lbl2.backColor(), colors::red);
    EXPECT_EQ(panel.frm3.caption(), "Memory");
    EXPECT_EQ(panel.lbl3.caption(), "M");
    EXPECT_EQ(panel.lbl4.caption(), "M");
    EXPECT_EQ(panel.lbl6.caption(), "0");
    EXPECT_EQ(panel.Digital1.foreColor(), colors::buttonFace);
    EXPECT_EQ(panel.Digital1.text(), "14.195.000");  // displays keep their texts

    FrequencyPanel other;
    showKenwoodVfo(other, kenwoodFields("0", "0"));
    // A combination outside the table leaves every field as the preceding 0/0 call set it.
    showKenwoodVfo(other, kenwoodFields("", "9"));  // not in the table: nothing changes
    EXPECT_EQ(other.lbl6.caption(), "14195");
    EXPECT_EQ(other.frm1.caption(), "TX VFO: A");
}

TEST(DovrelVfoDisplay, ItemsAreNeverEmptyAndUnchangedTextsAreNotRepublished) {
    FrequencyPanel panel;
    int lbl1Changes = 0;
    panel.lbl1.onChange = [&] { ++lbl1Changes; };
    ReadingFields f = kenwoodFields("0", "1");
    // With split 1 the transmit side is B, whose kHz is empty. Both lbl2 and lbl6 are published as
    // "0" rather than empty.
    f.vfoBKhz = "";
    showKenwoodVfo(panel, f);
    EXPECT_EQ(panel.lbl2.caption(), "0");
    EXPECT_EQ(panel.lbl6.caption(), "0");
    // An identical second call leaves lbl1's text unchanged, so onChange fires only for the first
    // call.
    showKenwoodVfo(panel, f);
    EXPECT_EQ(lbl1Changes, 1);
}

TEST(DovrelVfoDisplay, Ft2000AndUcxLog) {
    ReadingFields f = kenwoodFields("1", "0");  // FT0: transmit on VFO A
    FrequencyPanel panel;
    showYaesuVfo(panel, f, false);
    EXPECT_EQ(panel.lbl1.backColor(), colors::yellow);
    // In this family lbl6 comes from the IF frequency, not from FA, so it reads 14195 and not
    // 21074.
    EXPECT_EQ(panel.lbl6.caption(), "14195");
    EXPECT_EQ(panel.Digital2.text(), "07.050.000");

    f.vfoCode = "0", f.splitCode = "1";  // FT1: transmit on VFO B
    showYaesuVfo(panel, f, false);
    EXPECT_EQ(panel.lbl2.backColor(), colors::yellow);
    EXPECT_EQ(panel.lbl4.caption(), "B");
    EXPECT_EQ(panel.frm1.caption(), "TX VFO: B");
    // With split set, transmit is on B and lbl6 takes vfoBKhz.
    EXPECT_EQ(panel.lbl6.caption(), "07050");
    EXPECT_EQ(panel.Digital2.foreColor(), colors::orange);

    FrequencyPanel ucx;
    ReadingFields plain;
    plain.ifFreqDotted = "14.195.000", plain.ifKhz = "14195";
    // With the last argument true, both displays take the IF frequency, lbl6 takes the IF kHz, and
    // lbl2 stays "0".
    showYaesuVfo(ucx, plain, true);
    EXPECT_EQ(ucx.Digital1.text(), "14.195.000");
    EXPECT_EQ(ucx.Digital2.text(), "14.195.000");
    EXPECT_EQ(ucx.lbl2.caption(), "0");
    EXPECT_EQ(ucx.lbl6.caption(), "14195");
}

TEST(DovrelVfoDisplay, AntennaCommandPublishesItsFrequency) {
    FrequencyPanel panel;
    ReadingFields f;
    f.vfoAFreqDotted = "14.195.000", f.vfoAKhz = "14195";
    showAntennaCommand(panel, f);
    EXPECT_EQ(panel.Digital1.text(), "14.195.000");
    EXPECT_EQ(panel.Digital2.text(), "14.195.000");
    EXPECT_EQ(panel.Digital1.foreColor(), colors::orange);
    for (auto* item : {&panel.lbl1, &panel.lbl2, &panel.lbl6})
        EXPECT_EQ(item->caption(), "14195");
    EXPECT_EQ(panel.frm1.caption(), "TX: VFO");
    // rightAligned pads on the left to the width: "7.050" has five characters, so it gets five
    // spaces.
    EXPECT_EQ(rightAligned("7.050", 10), "     7.050");
}

TEST(DovrelVfoDisplay, IcomFrequencyOnBothDisplaysVfoATransmits) {
    FrequencyPanel panel;
    ReadingFields f = kenwoodFields("1", "1");
    showKenwoodVfo(panel, f);  // VFO A transmits on 21074 kHz, displays in Kenwood colours
    panel.Digital1.setForeColor(colors::green);
    panel.Label8[0].setLeft(0);
    int lbl1Changes = 0;
    panel.lbl1.onChange = [&] { ++lbl1Changes; };

    // The leading GHz digit is dropped and the nine digits left are grouped in threes. The kHz
    // value is the first six of those digits: 014195.
    showIcomFrequency(panel, f, "0014195000");
    EXPECT_EQ(panel.Digital1.text(), "014.195.000");
    EXPECT_EQ(panel.Digital2.text(), "014.195.000");
    for (auto* item : {&panel.lbl1, &panel.lbl2, &panel.lbl6})
        EXPECT_EQ(item->caption(), "014195");
    EXPECT_EQ(panel.lbl1.backColor(), colors::yellow);
    EXPECT_EQ(panel.lbl2.backColor(), colors::windowBackground);
    EXPECT_EQ(panel.frm3.caption(), "TX VFO: A");
    EXPECT_EQ(panel.lbl3.caption(), "A");
    EXPECT_EQ(panel.lbl4.caption(), "");
    // Colours stay as they were, but Label8[0] is moved back to Digital1's right edge.
    EXPECT_EQ(panel.Digital1.foreColor(), colors::green);  // colours are left as they are
    EXPECT_EQ(panel.Label8[0].left(), panel.Digital1.left() + panel.Digital1.width());
    // The call also rewrites f: IF and B take the new kHz, and the codes reset to 0/0 so that VFO
    // A is the transmit side.
    EXPECT_EQ(f.ifKhz, "014195");
    EXPECT_EQ(f.vfoBKhz, "014195");
    EXPECT_EQ(f.vfoCode, "0");
    EXPECT_EQ(f.splitCode, "0");

    showIcomFrequency(panel, f, "0014195000");
    // "1144300000" loses its leading 1 and becomes 144.300.000. The repeated 014195 before it did
    // not republish lbl1, which leaves two changes.
    showIcomFrequency(panel, f, "1144300000");  // the 1 GHz digit is dropped
    EXPECT_EQ(lbl1Changes, 2);
    EXPECT_EQ(panel.Digital2.text(), "144.300.000");
    EXPECT_EQ(panel.lbl6.caption(), "144300");
}
