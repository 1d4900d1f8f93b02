// The Ham Radio Deluxe client, HRDClient: a hidden window that links to the outside program
// under "HRD_RADIO_000|HRD_CAT" (VFO A as dotted text HRD_FREQUENCY and VFO B in hertz
// HRD_HERTZ_B, automatic; HRD_FREQUENCY again, notify, only to test the connection), retries
// a missing program every 6 s with one warning when the tenth attempt fails, converts both VFOs
// to kilohertz, and hands the selected VFO's 10 kHz step to the main window and, through the
// frequency road, to the amplifier. Links are opened and checked without waiting. A VFO text
// that gives no frequency is shown as it came and forwards nothing. It checks the connection
// every 10 s and links again by itself when the program comes back after it was gone. Loaded,
// started and stopped by the main window through ClientWindows; the main window's VFO button runs
// Text5_Change or Text4_Change.
#pragma once

#include <cstdint>

#include "clients/client_messages.h"
#include "clients/client_targets.h"
#include "clock/timer.h"
#include "controls/buttons.h"
#include "controls/text_controls.h"
#include "controls/window.h"
#include "link/client_link.h"

namespace korvel::controller {

class HRDClient {
  public:
    HRDClient(Clock& clock, link::Transport& transport, Messages& messages, ClientTargets main);
    ~HRDClient();
    HRDClient(const HRDClient&) = delete;
    HRDClient& operator=(const HRDClient&) = delete;

    void Form_Load();
    void HRDStart();
    void ExitHRD();
    void Text1_Change();
    void Text2_Change();
    void Text5_Change();
    void Text4_Change();
    void Label3_Change();
    void mnu_Ende_Click();

    ui::Window Me{"HRDClient"};
    ui::TextBox Text1{"Text1"}, Text2{"Text2"}, Text3{"Text3"}, Text4{"Text4"}, Text5{"Text5"};
    ui::Label Label1{"Label1"}, Label2{"Label2"}, Label3{"Label3"};
    ui::MenuEntry mnu_Ende{"mnu_Ende"};
    Timer ServerRetry2, DelayTimer1, Timer1;
    link::ClientLink Text1Link, Text2Link, Text3Link;

    // Attempts since the source was chosen; it stops counting at its top, never wraps.
    std::int16_t retryCount = 0;
    bool loaded() const { return loaded_; }

  private:
    void ServerRetry2_Timer();
    void DelayTimer1_Timer();
    void Timer1_Timer();
    void forwardVfo(const ui::TextBox& vfoKilohertz, int vfo);
    void programAppeared();
    bool sourceChosen() const;
    void linkAnswered(const link::Failure& failure);
    void attemptFailed(int attempt);
    void connectionFailed();

    link::Transport& transport_;
    ClientTargets main_;
    HamRadioDeluxeFrequency frequency_;
    // Links of the attempt under way still to answer, whether one failed, and its number.
    int opening_ = 0;
    bool attemptFailed_ = false;
    int attempt_ = 0;
    ClientMessage retryWarning_, connectionLost_;
    link::Transport::WatchId watch_ = 0;
    bool loaded_ = false;
};

}  // namespace korvel::controller
