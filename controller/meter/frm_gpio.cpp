/*
 * Runs the meter panel. The constructor builds four bars with their colour bands, lays them out in
 * twips and attaches the window's events. The panel loads lazily, so setRawValue, show and
 * enableStartTimer each call Form_Load first if it has not run. Each reading string put into Text3
 * is decoded character by character, through the calibration rows, into bar positions. Bar 0 holds
 * its peak until Timer6 releases it. Timer3 sends the start burst and hands over to Timer4, which
 * sends "EXT OFF"; unloading saves the geometry and stops all three timers.
 */
#include "meter/frm_gpio.h"

#include <algorithm>

#include "meter/meter_calibration.h"
#include "shell/window_geometry.h"
#include "text/basic_text.h"

namespace korvel::controller {

namespace {

using ui::colors::meterGreen;
using ui::colors::red;
using ui::colors::yellow;

const WindowGeometryKeys geometryKeys{"frmGPIOLeft", "frmGPIOTop", "frmGPIOWidth", "frmGPIOHeight"};
constexpr WindowGeometryDefaults geometryDefaults{2000, 2000, 2000, 2000};

// The panel's layout in twips: four frames one under the other, each with its caption, its
// bar (drawn at twice the segments' design width) and its scale.
constexpr double margin = 120;
// The bar is 3150 twips as designed and 6300 as drawn, so from its left at 120 it ends at 6420,
// inside the 6700-wide frame.
constexpr double frameWidth = 6700;
constexpr double frameHeight = 1250;
constexpr double frameGap = 90;
constexpr double barZoom = 2;
constexpr double barDesignWidth = MeterBar::designWidth;
// With these numbers the button sits at 120 + 4 x 1340 = 5480 twips from the top.
constexpr double buttonTop = margin + 4 * (frameHeight + frameGap);
// The smallest window that shows all four bars and the button (it includes the menu bar).
constexpr double minimumWidth = margin * 2 + frameWidth + 240;
// Worked out, the minimum window is 7180 by 6930 twips.
constexpr double minimumHeight = buttonTop + 450 + 1000;

// ticksBetween goes to meterScale; for output power, 5 labels with 4 ticks between give 21 marks,
// one every 5 segments, with labels at segments 0, 25, 50, 75 and 100.
struct BarDesign {
    const char* caption;
    std::vector<std::string> labels;
    // Ticks between two labels.
    int ticksBetween;
};

// The scales read from the left end of the bar to its right end, evenly: every label has its
// tick where the bar ends at its value.
const std::array<BarDesign, 4> barDesigns = {{
    {"Output Power (kW)", {"0", "500", "1kW", "1.5", "2kW"}, 4},
    {"Reflected Power (W)", {"0", "50", "100", "150", "200"}, 1},
    {"Plate Current (A)", {"0", ".5", "1", "1.5", "2.0", "2.5", "3.0"}, 0},
    {"Grid Current (mA)", {"0", "25", "50", "75", "100", "125", "150"}, 0},
}};

}  // namespace

// Bar 0 lights red from segment 68, bar 1 yellow from 21 and red from 44, bar 3 yellow from 69 and
// red from 81, and bar 2 stays green throughout.
frmGPIO::frmGPIO(Clock& clock, SettingsStore& store, AmplifierCommands& amplifier)
    : Bar{MeterBar("Bar0", {{0, meterGreen}, {68, red}}),
          MeterBar("Bar1", {{0, meterGreen}, {21, yellow}, {44, red}}),
          MeterBar("Bar2", {{0, meterGreen}}),
          MeterBar("Bar3", {{0, meterGreen}, {69, yellow}, {81, red}})},
      Timer3(clock, 2000, [this] { Timer3_Timer(); }),
      Timer4(clock, 1000, [this] { Timer4_Timer(); }),
      Timer6(clock, 1000, [this] { Timer6_Timer(); }),
      store_(store),
      amplifier_(amplifier) {
    Me.setCaption("Alpha Meter Panel");
    Me.hide();
    Text3.setVisible(false);
    Text3.setText("00000");
    Command1.setCaption("Factory off");
    Command1.setGraphical(false);
    mnu_Ende.setCaption("Close Window");
    layOut();

    // The handlers are attached only after Text3 gets its first text, so that assignment cannot
    // reach Text3_Change.
    Text3.onChange = [this] { Text3_Change(); };
    Command1.onClick = [this] { Command1_Click(); };
    mnu_Ende.onClick = [this] { mnu_Ende_Click(); };
    // Closing the window takes the same path as "Close Window": it leaves the extended mode and
    // hides the panel without unloading it.
    Me.onClose = [this] { mnu_Ende_Click(); };
    Me.onResize = [this] { Form_Resize(); };
}

void frmGPIO::layOut() {
    for (std::size_t i = 0; i < 4; ++i) {
        const double top = margin + static_cast<double>(i) * (frameHeight + frameGap);
        Frame1[i].move(margin, top, frameWidth, frameHeight);
        lblCaption[i].setCaption(barDesigns[i].caption);
        lblCaption[i].move(120, 180, 4000, 260);
        Bar[i].move(120, 470, barDesignWidth * barZoom, 240);
        Scale[i] = meterScale(barDesigns[i].labels, barDesigns[i].ticksBetween);
        lblScale[i].move(0, 730, frameWidth, 480);
    }
    Command1.move(margin, buttonTop, 1600, 400);
}

std::string frmGPIO::startBurst() {
    std::string line;
    for (const char* command : {"AC", "STAT", "GPIO OFF", "EXT ON", "RM ON", "DM B79D", "DM B799",
                                "DM B79B", "DM B791", "DM B7A1", "AUTOTUNE"})
        line += std::string(command) + "\r";
    return line;
}

void frmGPIO::Form_Load() {
    loaded_ = true;
    restoreWindowGeometry(Me, store_, geometryKeys, geometryDefaults);
    // showValue(0) still lights segment 0, so a freshly loaded bar shows its first segment rather
    // than an empty bar.
    for (MeterBar& bar : Bar)
        bar.showValue(0);
    lastPowerShown = 0;
    // The timers stay off until the main window arms Timer3 or a reading arms Timer6.
    for (Timer* timer : {&Timer3, &Timer4, &Timer6})
        timer->setEnabled(false);
}

void frmGPIO::Form_Resize() {
    // A minimised or maximised window is left alone; in the normal state a window below the
    // minimum grows only where it is short, so 5000 by 8000 becomes 7180 by 8000.
    if (Me.windowState() != ui::WindowState::Normal)
        return;
    if (Me.width() < minimumWidth || Me.height() < minimumHeight)
        Me.setSize(std::max(Me.width(), minimumWidth), std::max(Me.height(), minimumHeight));
}

void frmGPIO::Form_Unload() {
    // The guard makes a second unload do nothing, so the geometry is saved once and loaded_ is
    // left false for the next Form_Load.
    if (!loaded_)
        return;
    saveWindowGeometry(Me, store_, geometryKeys);
    for (Timer* timer : {&Timer3, &Timer4, &Timer6})
        timer->setEnabled(false);
    loaded_ = false;
    Me.hide();
}

void frmGPIO::setRawValue(const std::string& readings) {
    // Loading first resets the bars and the peak before the first reading is shown.
    if (!loaded_)
        Form_Load();
    Text3.setText(readings);
}

void frmGPIO::show() {
    if (!loaded_)
        Form_Load();
    Me.show();
}

void frmGPIO::enableStartTimer() {
    if (!loaded_)
        Form_Load();
    Timer3.setEnabled(true);
}

void frmGPIO::Text3_Change() {
    for (std::size_t i = 0; i < 5; ++i) {
        // text::mid counts from 1, so reading i is character i + 1; a string shorter than five
        // characters leaves the missing readings' A and B at their last values.
        const std::string reading = text::mid(Text3.text(), static_cast<long>(i) + 1, 1);
        if (reading.empty())
            continue;
        // A keeps the code minus 48 unchecked, while B changes only for a raw value of 0 to 60,
        // using row i + 5. For example, '5' gives raw 5, and reading 0 then gets output-power
        // position 4.
        A[i] = static_cast<std::int16_t>(static_cast<unsigned char>(reading[0]) - 48);
        if (const auto raw = meterRawValue(reading[0]))
            B[i] = static_cast<std::int16_t>(meterBarPosition(*raw, static_cast<int>(i) + 5));
    }
    // Bar 0 only rises here; a lower power waits for Timer6.
    if (B[0] > lastPowerShown) {
        Bar[0].showValue(B[0]);
        lastPowerShown = B[0];
    }
    // The peak is released one period after the first line that follows a release; a line
    // must not restart that period, or a steady stream of lines would hold the peak forever.
    if (!Timer6.enabled())
        Timer6.setEnabled(true);
    // Reading 3 (row 8) drives bar 3 and reading 4 (row 9) drives bar 2, matching the grid-current
    // and plate-current captions.
    Bar[1].showValue(B[1]);
    Bar[3].showValue(B[3]);
    Bar[2].showValue(B[4]);
}

void frmGPIO::Timer6_Timer() {
    // Bars 0 and 1 take the latest positions, and lastPowerShown drops with bar 0 so the next
    // higher reading can raise the peak again.
    Bar[0].showValue(B[0]);
    lastPowerShown = B[0];
    Bar[1].showValue(B[1]);
    Timer6.setEnabled(false);
}

void frmGPIO::Timer3_Timer() {
    // toggle3_ is not reset after the send. On a later arming the first tick only flips it, and
    // the burst goes out on the second tick, two periods after arming; the first arming sends on
    // its first tick.
    if (!toggle3_) {
        amplifier_.sendCommand(startBurst());
        Timer3.setEnabled(false);
        Timer4.setEnabled(true);
    }
    toggle3_ = !toggle3_;
}

void frmGPIO::Timer4_Timer() {
    // Timer4 works the same way: "EXT OFF" goes out on its first tick the first time and on its
    // second tick after that, one or two periods after the burst.
    if (!toggle4_) {
        amplifier_.sendCommand("EXT OFF\r");
        Timer4.setEnabled(false);
    }
    toggle4_ = !toggle4_;
}

void frmGPIO::Command1_Click() {
    amplifier_.FabrikmodeAusschalten();
}

void frmGPIO::mnu_Ende_Click() {
    amplifier_.FabrikmodeAusschalten();
    Me.hide();
}

}  // namespace korvel::controller
