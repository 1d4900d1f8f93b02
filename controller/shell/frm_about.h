// The about box: program title, version, a short disclaimer, "OK" and "&System-Info...",
// which starts the desktop's system-information tool or says that none is available. Shown
// modal from the main window's "About" entry; its view only lays these controls out.
#pragma once

#include <functional>

#include "controls/buttons.h"
#include "controls/text_controls.h"
#include "controls/window.h"
#include "messages/messages.h"
#include "shell/shell_services.h"

namespace korvel::controller {

class frmAbout {
  public:
    frmAbout(ShellServices& shell, Messages& messages);

    ui::Window Me{"frmAbout"};
    ui::Label lblTitle{"lblTitle"};
    ui::Label lblVersion{"lblVersion"};
    ui::Label lblDisclaimer{"lblDisclaimer"};
    ui::Button cmdOK{"cmdOK"};
    ui::Button cmdSysInfo{"cmdSysInfo"};

    void cmdSysInfo_Click();

  private:
    ShellServices& shell_;
    Messages& messages_;
};

}  // namespace korvel::controller
