// The main window of Dovrel3, the rig-server bridge: it starts the rig engine, selects rig 1
// or 2 with the option buttons "#1" and "#2", shows the selected rig's status, receive and
// transmit frequencies (seven-segment displays) and mode, and publishes them as the link
// source "Dovrel|Talk" (lbl1 receive, lbl2 transmit, lbl6 transmit or receive frequency in
// kHz; lbl5 moved by the execute commands "10" and "11"). Its position lives in the settings
// store of application "Dovrel", section "Settings" (Form1_*). "Config TRX" opens the engine's
// set-up window, "Exit" and a close request unload it. Created by the program's main and by
// the tests, each with its own services.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "clock/timer.h"
#include "controls/buttons.h"
#include "controls/segment_display.h"
#include "controls/text_controls.h"
#include "controls/window.h"
#include "engine/rig_engine.h"
#include "link/source.h"
#include "messages/messages.h"
#include "settings/settings_store.h"

namespace korvel::omnibridge {

class Form1 {
  public:
    struct Services {
        Clock& clock;
        Messages& messages;
        link::Transport& link;
        SettingsStore& store;
        RigEngine& engine;
        std::string versionText;  // "major.minor.revision"
    };

    explicit Form1(Services services);
    ~Form1();
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    // Window load: the engine first (rig 1 selected), then the link, the stored position,
    // the displays, the unit labels and the caption.
    void Form_Load();
    // Window unload: the engine stopped, the position stored unless minimised, the topic
    // withdrawn; then onUnloaded runs (the program ends).
    void Form_Unload();
    bool loaded() const { return loaded_; }

    void SelectRig(int rigNumber);
    void ShowRigStatus();
    void UpdateRigParams();
    void StartEngine();
    void StopEngine();
    void mnu_Config_Click();
    void mnu_Exit_Click();
    void executeCommand(const std::string& command);

    bool engineHeld() const { return engineHeld_; }
    bool rigHeld() const { return rigHeld_; }
    int selectedRig() const { return selectedRig_; }
    // What the source's registration answered at load (nothing when it serves).
    const link::Failure& linkFailure() const { return linkFailure_; }

    std::function<void()> onUnloaded;

    ui::Window window{"Form1"};
    ui::Frame Frame1{"Frame1"};
    ui::OptionGroup rigGroup;
    ui::OptionButton Option1{"Option1", &rigGroup};
    ui::OptionButton Option2{"Option2", &rigGroup};
    ui::Label Label6{"Label6"};
    std::array<ui::Label, 3> Label7{ui::Label("Label7(0)"), ui::Label("Label7(1)"),
                                    ui::Label("Label7(2)")};
    std::array<ui::Label, 3> Label8{ui::Label("Label8(0)"), ui::Label("Label8(1)"),
                                    ui::Label("Label8(2)")};
    ui::SegmentDisplay Digital1{"Digital1"};
    ui::SegmentDisplay Digital2{"Digital2"};
    ui::Frame Frame2{"Frame2"};
    ui::Label Label4{"Label4"};
    ui::Label Label2{"Label2"};
    link::ItemLabel lbl1{"lbl1"}, lbl2{"lbl2"}, lbl3{"lbl3"}, lbl4{"lbl4"}, lbl5{"lbl5"},
        lbl6{"lbl6"};
    Timer Timer4;
    ui::MenuEntry mnu_Settings{"mnu_Settings"};
    ui::MenuEntry mnu_Config{"mnu_Config"};
    ui::MenuEntry mnu_Separator{"mnu_Separator"};
    ui::MenuEntry mnu_Exit{"mnu_Exit"};

  private:
    void layOut();
    void restorePosition();
    void storePosition();

    Services s_;
    link::Source source_;
    bool engineHeld_ = false;
    bool rigHeld_ = false;
    bool splitUnreadSaid_ = false;  // the log has said why the split is not read
    int selectedRig_ = 1;
    bool loaded_ = false;
    link::Failure linkFailure_;
};

}  // namespace korvel::omnibridge
