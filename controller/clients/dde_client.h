// The CI-V Commander client, DDEClient: a hidden window that links to the outside program
// under "CI-V Commander" (the transmit frequency XmitFreq of topic DDEServer, automatic; the
// display AltFreqDisplay of topic CIV_CommanderUI, notify, only to test the connection),
// retries a missing program every 4 s with one warning when the tenth attempt fails, starts
// forwarding 6 s after linking, checks the connection every 55 s, and hands each frequency to
// the main window and, through the frequency road, to the amplifier. Links are opened and
// checked without waiting: a program that owns its name but does not answer costs an attempt
// (or a failed check), never a stalled window. A text that is no frequency is shown as it came
// and forwards nothing. When the program comes back after it was gone, the client links again
// by itself. Loaded, started and stopped by the main window through ClientWindows.
#pragma once

#include <cstdint>

#include "clients/client_messages.h"
#include "clients/client_targets.h"
#include "clients/number_format.h"
#include "clock/timer.h"
#include "controls/buttons.h"
#include "controls/text_controls.h"
#include "controls/window.h"
#include "link/client_link.h"

namespace korvel::controller {

class DDEClient {
  public:
    DDEClient(Clock& clock, link::Transport& transport, Messages& messages, ClientTargets main,
              NumberFormat numberFormat);
    ~DDEClient();
    DDEClient(const DDEClient&) = delete;
    DDEClient& operator=(const DDEClient&) = delete;

    void Form_Load();
    void start();
    void ExitDXLab();
    void XmitFreq_Change();
    void Label7_change();
    void mnu_Ende_Click();

    ui::Window Me{"DDEClient"};
    ui::TextBox XmitFreq{"XmitFreq"}, SecondaryVFO{"SecondaryVFO"};
    ui::TextBox Freq{"Freq"}, Text1{"Text1"};
    ui::Label Label1{"Label1"}, Label2{"Label2"}, Label3{"Label3"}, Label4{"Label4"};
    ui::Label Label5{"Label5"}, Label6{"Label6"}, Label7{"Label7"}, Label8{"Label8"};
    ui::MenuEntry mnu_Ende{"mnu_Ende"};
    Timer ServerRetry1, DelayTimer, Timer1;
    link::ClientLink XmitFreqLink, SecondaryVFOLink;

    // Attempts since the source was chosen; it stops counting at its top, never wraps.
    std::int16_t retryCount = 0;
    std::int16_t forwardingActive = 0;
    bool loaded() const { return loaded_; }

  private:
    void ServerRetry1_Timer();
    void DelayTimer_Timer();
    void Timer1_Timer();
    void programAppeared();
    bool sourceChosen() const;
    void linkAnswered(const link::Failure& failure);
    void attemptFailed(int attempt);
    void connectionFailed();

    link::Transport& transport_;
    ClientTargets main_;
    CommanderFrequency frequency_;
    // Links of the attempt under way still to answer, whether one failed, and its number.
    int opening_ = 0;
    bool attemptFailed_ = false;
    int attempt_ = 0;
    NumberFormat numberFormat_;
    ClientMessage retryWarning_, connectionLost_;
    link::Transport::WatchId watch_ = 0;
    bool loaded_ = false;
};

}  // namespace korvel::controller
