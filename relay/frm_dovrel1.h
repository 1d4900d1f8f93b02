// The main window of Dovrel1, the hotkey relay: the source of topic "Talk" under the
// application name "Dovrel1" with the items lbl1..lbl6 and the poke item lbl7 (a poked text is
// republished in lbl3 = "1", then lbl1, lbl2, lbl6), the execute commands "10" and "11" on the
// go item lbl5, the Ctrl+F11 watcher that runs the go routine, the auto-minimise timer, the
// "Program" menu, and the window position kept in Dovrel1.ini. Created by the program entry
// (Module1) after its start delay; driven by the view and, in tests, directly.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "clock/timer.h"
#include "controls/buttons.h"
#include "controls/text_controls.h"
#include "controls/window.h"
#include "keys/cv_keys.h"
#include "keys/hotkey_go.h"
#include "link/source.h"
#include "settings/profile_file.h"

namespace korvel::relay {

class frm_Dovrel1 {
  public:
    // `iniPath` is the full path of Dovrel1.ini.
    frm_Dovrel1(Clock& clock, link::Transport& transport, keys::KeyState& keyState,
                std::string iniPath);
    ~frm_Dovrel1();

    // Window load: ini, fixed start size, timers, watcher, display check, caption; from here
    // on the topic is served.
    void Form_Load();
    // Window unload: normal state, position and display flag written, topic withdrawn;
    // then onUnloaded runs (the program ends).
    void Form_Unload();
    bool loaded() const { return loaded_; }

    void Timer3_Timer();
    void mnu_displDovrel_Click();
    void mnu_beenden_Click();

    const std::string& displayFlag() const { return displayFlag_; }
    // What the source's registration answered at load (nothing when it serves).
    const link::Failure& linkFailure() const { return linkFailure_; }

    std::function<void()> onUnloaded;

    ui::Window window{"frm_Dovrel1"};
    ui::Frame Frame1{"Frame1"};
    ui::Label Label4{"Label4"};
    ui::Label Label5{"Label5"};
    link::ItemLabel lbl1{"lbl1"}, lbl2{"lbl2"}, lbl3{"lbl3"}, lbl4{"lbl4"}, lbl5{"lbl5"},
        lbl6{"lbl6"}, lbl7{"lbl7"};
    Timer Timer3;
    Timer Timer4;
    ui::MenuEntry mnu_datei{"mnu_datei"};
    ui::MenuEntry mnu_displDovrel{"mnu_displDovrel"};
    ui::MenuEntry mnubar{"mnubar"};
    ui::MenuEntry mnu_beenden{"mnu_beenden"};
    keys::CVKeys watcher;

    // Dovrel1.ini, for the program to hear of its problems.
    ProfileFile& ini() { return ini_; }

  private:
    void layOut();
    void pokeRelay();
    void execute(const std::string& command);

    ProfileFile ini_;
    link::Source source_;
    keys::HotkeyGo hotkeyGo_;
    std::string displayFlag_ = "1";
    bool autoMinimiseToggle_ = false;
    bool loaded_ = false;
    link::Failure linkFailure_;
};

}  // namespace korvel::relay
