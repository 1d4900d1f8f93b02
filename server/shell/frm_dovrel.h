// Dovrel's main window: start-up in its order (Dovrel.ini, the port, the mode), the menus
// (Program, Mode, Reset), the mode choice with its port dialog step and commitMode, the
// auto-minimise and the size toggle, the link source "Dovrel|Talk" with the items lbl1 to
// lbl6 from the window's creation, the execute commands, the key watcher's go routine, and
// shutdown. The transceiver port (transceiver_port.h), the TRX Manager mode (trx_manager.h)
// and the frequency panel (frequency_panel.h) do the protocol work. Created by the program's main
// and by the tests, each with its own services.
#pragma once

#include <functional>
#include <string>

#include "clock/timer.h"
#include "controls/buttons.h"
#include "controls/status_bar.h"
#include "controls/window.h"
#include "keys/cv_keys.h"
#include "keys/hotkey_go.h"
#include "link/source.h"
#include "messages/messages.h"
#include "protocols/frequency_panel.h"
#include "protocols/transceiver_port.h"
#include "protocols/trx_manager.h"
#include "serial/serial_devices.h"
#include "serial/serial_port.h"
#include "settings/profile_file.h"
#include "shell/frm_comprop.h"
#include "shell/mode_menu.h"

namespace dovrel {

class frm_Dovrel {
  public:
    struct Services {
        korvel::Clock& clock;
        korvel::SerialPort& port;
        korvel::Messages& messages;
        korvel::link::Transport& link;
        korvel::keys::KeyState& keys;
        std::string iniPath;             // Dovrel.ini
        std::string versionText;         // "major.minor.revision"
        korvel::SerialDevices& devices;  // for the port dialog
    };

  private:
    Services s_;
    korvel::ProfileFile ini_;

  public:
    explicit frm_Dovrel(Services services);
    ~frm_Dovrel();
    frm_Dovrel(const frm_Dovrel&) = delete;
    frm_Dovrel& operator=(const frm_Dovrel&) = delete;

    // Window load and unload.
    void Form_Load();
    void Form_Unload();

    // Menu handlers.
    void chooseMode(int mode);
    void commitMode();
    // Puts `modeCode` into effect: the port side, and the TRX Manager mode on or off.
    void applyMode();
    void mnu_displDovrel_Click();
    // "Radio reports changes": switches the reports, stores the choice.
    void mnuRadioReports_Click();
    void mnu_reset_Click();
    // A click on a VFO title label (0 "VFO A", 1 "VFO B").
    void Label7_Click(int index);
    // The link's execute commands.
    void executeCommand(const std::string& command);

    // Runs after the window has unloaded (the program then ends).
    std::function<void()> onUnloaded;
    // Where the port dialog centres itself (twips).
    void setScreenSize(double width, double height) { comProp.setScreenSize(width, height); }

    korvel::ui::Window window{"frm_Dovrel"};
    FrequencyPanel panel;
    korvel::ui::StatusBar stbr1{"stbr1"};
    korvel::ui::MenuEntry mnuProgram{"mnuProgram"};
    korvel::ui::MenuEntry mnu_displDovrel{"mnu_displDovrel"};
    korvel::ui::MenuEntry mnu_CommSet{"mnu_CommSet"};
    korvel::ui::MenuEntry open_close{"open_close"};
    korvel::ui::MenuEntry mnu_beenden{"mnu_beenden"};
    korvel::ui::MenuEntry mnu_reset{"mnu_reset"};
    ModeMenu modeMenu;
    TransceiverPort MSComm2;
    TrxManager trxManager;
    frm_ComProp comProp;
    korvel::Timer Timer3;  // auto-minimise, 18 s
    korvel::Timer Timer4;  // go routine reset, 500 ms

    std::string modeCode = "0";
    std::string displayFlag = "1";
    std::string echoSetting = "0";
    bool timer3Toggle = false;

    korvel::ProfileFile& ini() { return ini_; }
    korvel::link::Source& source() { return source_; }
    korvel::keys::CVKeys& keyWatcher() { return cvKeys_; }
    bool unloaded() const { return unloaded_; }

  private:
    void buildMenus();
    void layoutDiagnostics();
    void timer3Tick();
    void setLineForMode(int mode, bool fromMenu);
    // [Mode] RadioReports and CivAddress at start-up; an address that is none is reported and
    // the mode's own is used.
    void readRadioSettings();

    korvel::link::Source source_;
    korvel::keys::CVKeys cvKeys_;
    korvel::keys::HotkeyGo hotkeyGo_;
    bool unloaded_ = false;
};

}  // namespace dovrel
