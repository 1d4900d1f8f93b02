#include "clients/client_windows.h"

namespace korvel::controller {

ClientWindows::ClientWindows(Clock& clock, link::Transport& transport, Messages& messages,
                             frmAlpha& main, NumberFormat numberFormat)
    : dde(clock, transport, messages, main, numberFormat), hrd(clock, transport, messages, main) {}

void ClientWindows::load() {
    dde.Form_Load();
    hrd.Form_Load();
}

void ClientWindows::unload() {
    dde.mnu_Ende_Click();
    hrd.mnu_Ende_Click();
}

}  // namespace korvel::controller
