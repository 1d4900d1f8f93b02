// The meter panel: the calibration lookup, the bars and their colours, the peak hold released
// by Timer6, the start burst and the end of the extended mode, and the window's keys.
#include <gtest/gtest.h>

#include "clock/manual_clock.h"
#include "meter/frm_gpio.h"
#include "meter/meter_calibration.h"

namespace korvel::controller {
namespace {

// The reading character of a raw value.
char coded(int raw) {
    return static_cast<char>(raw + 48);
}

TEST(KorvelMeterCalibration, RawValuesMapThroughTheirRows) {
    struct Case {
        int raw, row, position;
    };
    const Case cases[] = {
        {0, 5, 0},    {10, 5, 13}, {30, 5, 94},  {36, 5, 99},  {37, 5, 0}, {60, 5, 0},
        {0, 6, 0},    {13, 6, 90}, {15, 6, 100}, {16, 6, 0},   {7, 7, 0},  {30, 8, 55},
        {55, 8, 100}, {56, 8, 0},  {1, 9, 3},    {56, 9, 100}, {57, 9, 0}, {5, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(meterBarPosition(c.raw, c.row), c.position) << c.raw << " in row " << c.row;
    EXPECT_EQ(meterRawValue('0'), 0);
    EXPECT_EQ(meterRawValue('l'), 60);
    EXPECT_EQ(meterRawValue('m'), std::nullopt);
    EXPECT_EQ(meterRawValue('/'), std::nullopt);
    EXPECT_EQ(meterRawValue('\xC8'), std::nullopt);
}

class KorvelMeterPanel : public ::testing::Test {
  protected:
    void line(const std::string& readings) { panel.setRawValue(readings); }
    std::vector<int> bars() const {
        std::vector<int> shown;
        for (const auto& bar : panel.Bar)
            shown.push_back(bar.shownValue());
        return shown;
    }

    ManualClock clock;
    MemorySettingsStore store;
    RecordingAmplifierCommands amplifier;
    frmGPIO panel{clock, store, amplifier};
};

TEST_F(KorvelMeterPanel, ReadingsDriveTheirBars) {
    panel.show();
    EXPECT_EQ(bars(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(panel.Bar[2].segmentColor(0), ui::colors::meterGreen);
    EXPECT_EQ(panel.Bar[2].segmentColor(1), ui::colors::buttonFace);

    // Output 30 -> 94, reflected 13 -> 90, reading 2 has no bar, grid 30 -> 55, plate 1 -> 3.
    line(std::string{coded(30), coded(13), coded(40), coded(30), coded(1)});
    EXPECT_EQ(bars(), (std::vector<int>{94, 90, 3, 55}));
    EXPECT_EQ(panel.A[2], 40);

    // A character outside "0" to "l" leaves its reading; a short line leaves the missing ones.
    line(std::string{coded(30), ' ', coded(40), 'z', coded(2)});
    EXPECT_EQ(bars(), (std::vector<int>{94, 90, 5, 55}));
    line("0");
    EXPECT_EQ(panel.B[0], 0);
    EXPECT_EQ(bars(), (std::vector<int>{94, 90, 5, 55}));

    // Five zeros: every bar shows segment 0 only, bar 0 once its peak is released.
    line("00000");
    clock.advance(1000);
    EXPECT_EQ(bars(), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(KorvelMeterPanel, SegmentsLightInTheirColourBands) {
    line(std::string{coded(36), coded(15), '0', coded(55), coded(56)});
    struct Case {
        int bar, segment;
        ui::Color color;
    };
    const Case cases[] = {
        {0, 67, ui::colors::meterGreen},  {0, 68, ui::colors::red},
        {0, 99, ui::colors::red},         {0, 100, ui::colors::buttonFace},
        {1, 20, ui::colors::meterGreen},  {1, 21, ui::colors::yellow},
        {1, 43, ui::colors::yellow},      {1, 44, ui::colors::red},
        {2, 100, ui::colors::meterGreen}, {3, 68, ui::colors::meterGreen},
        {3, 69, ui::colors::yellow},      {3, 80, ui::colors::yellow},
        {3, 81, ui::colors::red},
    };
    for (const auto& c : cases)
        EXPECT_EQ(panel.Bar[static_cast<std::size_t>(c.bar)].segmentColor(c.segment), c.color)
            << "bar " << c.bar << " segment " << c.segment;
    EXPECT_EQ(MeterBar::segmentLeft(0), 60);
    EXPECT_EQ(MeterBar::segmentLeft(100), 3060);
}

TEST_F(KorvelMeterPanel, OutputPowerHoldsItsPeakUntilTimer6) {
    line(std::string{coded(30), '0', '0', '0', '0'});
    EXPECT_EQ(panel.Bar[0].shownValue(), 94);
    // The power falls to 13 while lines keep coming every 250 ms.
    clock.advance(250);
    line(std::string{coded(10), '0', '0', '0', '0'});
    for (int i = 0; i < 2; ++i) {
        clock.advance(250);
        line(std::string{coded(10), '1', '0', '0', coded(i)});
    }
    EXPECT_EQ(panel.Bar[0].shownValue(), 94);
    EXPECT_EQ(panel.Bar[1].shownValue(), 1);
    clock.advance(250);  // one second after the first line
    EXPECT_EQ(panel.Bar[0].shownValue(), 13);
    EXPECT_EQ(panel.lastPowerShown, 13);
    EXPECT_FALSE(panel.Timer6.enabled());

    // A rising power shows at once.
    line(std::string{coded(20), '0', '0', '0', '0'});
    EXPECT_EQ(panel.Bar[0].shownValue(), 45);
}

TEST_F(KorvelMeterPanel, StartBurstThenExtendedModeEnds) {
    const std::string burst =
        "AC\rSTAT\rGPIO OFF\rEXT ON\rRM ON\rDM B79D\rDM B799\rDM B79B\rDM B791\rDM B7A1\r"
        "AUTOTUNE\r";
    panel.enableStartTimer();
    clock.advance(1999);
    EXPECT_TRUE(amplifier.sent.empty());
    clock.advance(1);
    EXPECT_EQ(amplifier.sent, std::vector<std::string>{burst});
    clock.advance(1000);
    EXPECT_EQ(amplifier.sent, (std::vector<std::string>{burst, "EXT OFF\r"}));
    clock.advance(5000);
    EXPECT_EQ(amplifier.sent.size(), 2u);

    // The toggles are now set: the next start takes two ticks of each timer.
    amplifier.sent.clear();
    panel.enableStartTimer();
    clock.advance(2000);
    EXPECT_TRUE(amplifier.sent.empty());
    clock.advance(2000);
    EXPECT_EQ(amplifier.sent, std::vector<std::string>{burst});
    clock.advance(1000);
    EXPECT_EQ(amplifier.sent.size(), 1u);
    clock.advance(1000);
    EXPECT_EQ(amplifier.sent.back(), "EXT OFF\r");
}

TEST_F(KorvelMeterPanel, FactoryOffCloseWindowAndGeometry) {
    panel.show();
    EXPECT_TRUE(panel.Me.visible());
    // The stored default of 2000 twips cannot show the bars: the window keeps its content.
    EXPECT_GT(panel.Me.width(), 6700);
    EXPECT_GT(panel.Me.height(), 5000);
    EXPECT_EQ(panel.Me.left(), 2000);

    panel.Command1.click();
    EXPECT_EQ(amplifier.sent, std::vector<std::string>{"EXT OFF"});
    panel.mnu_Ende.click();
    EXPECT_EQ(amplifier.sent.size(), 2u);
    EXPECT_FALSE(panel.Me.visible());

    // Lines keep updating the hidden panel.
    line("11111");
    EXPECT_EQ(panel.Bar[3].shownValue(), 1);

    panel.Me.movedByUser(500, 600, 9000, 7000);
    panel.unload();
    EXPECT_EQ(store.get("Korvel", "Settings", "frmGPIOLeft"), "500");
    EXPECT_EQ(store.get("Korvel", "Settings", "frmGPIOTop"), "600");
    EXPECT_EQ(store.get("Korvel", "Settings", "frmGPIOWidth"), "9000");
    EXPECT_EQ(store.get("Korvel", "Settings", "frmGPIOHeight"), "7000");

    frmGPIO minimized(clock, store, amplifier);
    minimized.show();
    EXPECT_EQ(minimized.Me.top(), 600);
    minimized.Me.setWindowState(ui::WindowState::Minimized);
    minimized.Me.movedByUser(1, 1, 1, 1);
    minimized.unload();
    EXPECT_EQ(store.get("Korvel", "Settings", "frmGPIOLeft"), "500");
}

}  // namespace
}  // namespace korvel::controller
