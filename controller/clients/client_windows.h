// The two client windows of outside rig-control programs, CI-V Commander (DDEClient) and Ham
// Radio Deluxe (HRDClient), as the main window reaches them: loaded hidden at start-up, started
// and stopped by the source menu, run by the status poll's frequency step and the VFO button,
// unloaded at shutdown. Made by the program beside the main window; the clients see only the
// part of it that ClientTargets lists. Choosing a client's source again starts its count of
// attempts afresh.
#pragma once

#include "clients/dde_client.h"
#include "clients/hrd_client.h"
#include "following/transceiver_clients.h"

namespace korvel::controller {

class frmAlpha;

class ClientWindows : public TransceiverClients {
  public:
    // `main` is only used once the windows are loaded, so it may still be under construction.
    ClientWindows(Clock& clock, link::Transport& transport, Messages& messages, frmAlpha& main,
                  NumberFormat numberFormat);

    void load() override;
    void unload() override;
    void start() override;
    void ExitDXLab() override { dde.ExitDXLab(); }
    void Label7_change() override { dde.Label7_change(); }
    void HRDStart() override;
    void ExitHRD() override { hrd.ExitHRD(); }
    void Label3_Change() override { hrd.Label3_Change(); }
    void Text5_Change() override { hrd.Text5_Change(); }
    void Text4_Change() override { hrd.Text4_Change(); }

    DDEClient dde;
    HRDClient hrd;
};

}  // namespace korvel::controller
