/*
 * Builds both clients over the same clock, transport and messages, each with its own ClientTargets
 * copy of references into the main window. The main window's load, unload and start calls are then
 * passed on to the clients: load runs both Form_Load, unload both exit menus.
 */
#include "clients/client_windows.h"

#include "shell/frm_alpha.h"

namespace korvel::controller {

namespace {
// References only: the main window may still be under construction.
ClientTargets targetsOf(frmAlpha& main) {
    return ClientTargets{main.LabCommAap, main.HRDApplication, main.selectedVfo,
                         main.Label5,     main.Label6,         main.Text50,
                         main.Command6,   main.Command7,       main.road};
}
}  // namespace

ClientWindows::ClientWindows(Clock& clock, link::Transport& transport, Messages& messages,
                             frmAlpha& main, NumberFormat numberFormat)
    : dde(clock, transport, messages, targetsOf(main), numberFormat),
      hrd(clock, transport, messages, targetsOf(main)) {}

void ClientWindows::start() {
    dde.retryCount = 0;
    dde.start();
}

void ClientWindows::HRDStart() {
    hrd.retryCount = 0;
    hrd.HRDStart();
}

void ClientWindows::load() {
    dde.Form_Load();
    hrd.Form_Load();
}

void ClientWindows::unload() {
    // For the DDE client this stops its timers, drops its link modes and clears loaded_, so
    // programAppeared no longer starts it.
    dde.mnu_Ende_Click();
    hrd.mnu_Ende_Click();
}

}  // namespace korvel::controller
