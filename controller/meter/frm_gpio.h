// The meter panel, frmGPIO ("Alpha Meter Panel"): four bar meters (output power with peak
// hold, reflected power, plate current, grid current) driven by the amplifier's "RM" meter
// lines, whose five coded readings the reply parser writes into Text3. When the main window
// arms Timer3 (port opened or panel shown while the panel is wanted) it sends the burst that
// switches the amplifier's remote metering on, and leaves the extended mode again one or two
// seconds later. Shown and hidden by the main window's "Meterpanel" entry and at start-up;
// "Close Window" only hides it. Its view is FrmGpioView.
#pragma once

#include <array>
#include <cstdint>

#include "amplifier/meter_panel.h"
#include "clock/timer.h"
#include "controls/buttons.h"
#include "controls/text_controls.h"
#include "controls/window.h"
#include "meter/amplifier_commands.h"
#include "meter/meter_bar.h"
#include "settings/settings_store.h"

namespace korvel::controller {

class frmGPIO : public MeterPanel {
  public:
    frmGPIO(Clock& clock, SettingsStore& store, AmplifierCommands& amplifier);

    void Form_Load();
    void Form_Resize();
    void Form_Unload();
    void Text3_Change();
    void Command1_Click();
    void mnu_Ende_Click();

    // What the main window asks of the panel.
    void setRawValue(const std::string& readings) override;
    void show() override;
    void hide() override { Me.hide(); }
    void enableStartTimer() override;
    void unload() override { Form_Unload(); }

    bool loaded() const { return loaded_; }

    // The commands of the start burst, each followed by CR in one command line.
    static std::string startBurst();

    ui::Window Me{"frmGPIO"};
    ui::TextBox Text3{"Text3"};
    std::array<ui::Frame, 4> Frame1;
    std::array<ui::Label, 4> lblCaption;
    // Where each bar's scale lies (its marks are in Scale; the view draws them).
    std::array<ui::Label, 4> lblScale;
    std::array<std::vector<ScaleMark>, 4> Scale;
    std::array<MeterBar, 4> Bar;
    ui::Button Command1{"Command1"};
    ui::MenuEntry mnu_Ende{"mnu_Ende"};

    Timer Timer3, Timer4, Timer6;

    // Raw readings and bar positions of the last meter line.
    std::array<std::int16_t, 5> A{};
    std::array<std::int16_t, 5> B{};
    // The output-power position bar 0 shows (held at its peak until Timer6 releases it).
    std::int16_t lastPowerShown = 0;

  private:
    void Timer3_Timer();
    void Timer4_Timer();
    void Timer6_Timer();
    void layOut();

    SettingsStore& store_;
    AmplifierCommands& amplifier_;
    bool loaded_ = false;
    bool toggle3_ = false, toggle4_ = false;
};

}  // namespace korvel::controller
