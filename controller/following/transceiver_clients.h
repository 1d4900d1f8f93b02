// The main window's road to its two clients of outside rig-control programs: the CI-V Commander
// client (start, ExitDXLab, its frequency routine Label7_change) and the Ham Radio Deluxe
// client (HRDStart, ExitHRD, its frequency routine Label3_Change, and the VFO routines
// Text5_Change and Text4_Change that the VFO button runs). The source menu, the status poll and
// the VFO button call them through this interface; the clients turn what their programs send
// into frequencies for the follower. Every routine does nothing by default, which is what a
// window without clients (the tests of the other windows) uses.
#pragma once

namespace korvel::controller {

class TransceiverClients {
  public:
    virtual ~TransceiverClients() = default;
    // Loads both client windows hidden at start-up; each connects if its source is chosen.
    virtual void load() {}
    virtual void unload() {}
    // CI-V Commander client.
    virtual void start() {}
    virtual void ExitDXLab() {}
    virtual void Label7_change() {}
    // Ham Radio Deluxe client.
    virtual void HRDStart() {}
    virtual void ExitHRD() {}
    virtual void Label3_Change() {}
    virtual void Text5_Change() {}
    virtual void Text4_Change() {}
};

}  // namespace korvel::controller
