#include "clients/dde_client.h"

#include "clients/frequency_text.h"
#include "shell/frm_alpha.h"
#include "text/basic_text.h"

namespace korvel::controller {

namespace {
constexpr const char* application = "CI-V Commander";
}

DDEClient::DDEClient(Clock& clock, link::Transport& transport, Messages& messages, frmAlpha& main,
                     NumberFormat numberFormat)
    : ServerRetry1(clock, 4000, [this] { ServerRetry1_Timer(); }),
      DelayTimer(clock, 6000, [this] { DelayTimer_Timer(); }),
      Timer1(clock, 55000, [this] { Timer1_Timer(); }),
      XmitFreqLink(transport, XmitFreq),
      SecondaryVFOLink(transport, SecondaryVFO),
      transport_(transport),
      main_(main),
      numberFormat_(numberFormat),
      retryWarning_(messages,
                    "No connection to the CI-V Commander\rExit the program and start the CI-V "
                    "Commander first\r  and Korvel again",
                    "DXLab Application"),
      connectionLost_(messages, "No connection to the CI-V Commander\rStart CI-V Commander",
                      "CI-V Commander") {
    Me.setCaption("DDE Client");
    Me.setVisible(false);
    Label1.setCaption("VFO A");
    Label2.setCaption("VFO B");
    Label3.setCaption("TRX Freq");
    Label4.setCaption("Test");
    Label6.setCaption("0");
    Label7.setCaption("0");
    Label8.setCaption("0");
    mnu_Ende.setCaption("Exit");
    XmitFreq.onChange = [this] { XmitFreq_Change(); };
    Label7.onChange = [this] { Label7_change(); };
    mnu_Ende.onClick = [this] { mnu_Ende_Click(); };
}

DDEClient::~DDEClient() {
    if (watch_)
        transport_.unwatch(watch_);
}

bool DDEClient::sourceChosen() const {
    return main_.LabCommAap == 1;
}

void DDEClient::Form_Load() {
    for (Timer* timer : {&ServerRetry1, &DelayTimer, &Timer1})
        timer->setEnabled(false);
    retryCount = 0;
    forwardingActive = 0;
    loaded_ = true;
    // A program that starts (or comes back) while it is the source is linked at once.
    if (!watch_)
        watch_ = transport_.watchApplication(application, [this] { programAppeared(); });
    start();
}

void DDEClient::programAppeared() {
    if (loaded_ && sourceChosen() && !(XmitFreqLink.isOpen() && SecondaryVFOLink.isOpen())) {
        ServerRetry1.setEnabled(false);
        start();
    }
}

// A link that is open already stays as it is: a retry for the other link neither interrupts
// it nor restarts the delay before forwarding.
void DDEClient::start() {
    if (!sourceChosen())
        return;
    bool failed = false;
    if (!SecondaryVFOLink.isOpen()) {
        SecondaryVFOLink.setLinkItem("AltFreqDisplay");
        SecondaryVFOLink.setLinkTopic("CI-V Commander|CIV_CommanderUI");
        failed |= SecondaryVFOLink.setLinkMode(link::mode::notify).has_value();
    }
    if (!XmitFreqLink.isOpen()) {
        XmitFreqLink.setLinkItem("XmitFreq");
        XmitFreqLink.setLinkTopic("CI-V Commander|DDEServer");
        failed |= XmitFreqLink.setLinkMode(link::mode::automatic).has_value();
        if (XmitFreqLink.linkMode() == link::mode::automatic)
            DelayTimer.setEnabled(true);
    }
    if (failed)
        ServerRetry1.setEnabled(true);
}

void DDEClient::ServerRetry1_Timer() {
    if (main_.LabCommAap == 0) {
        ServerRetry1.setEnabled(false);
        return;
    }
    retryCount = static_cast<std::int16_t>(retryCount + 1);
    ServerRetry1.setEnabled(false);
    start();
    // The message does not wait for its answer: the next attempt is already armed. An attempt
    // that has just linked needs no warning.
    if (retryCount == 10 && !XmitFreqLink.isOpen())
        retryWarning_.show([this](Answer answer) {
            if (answer == Answer::TryAgain) {  // try now
                ServerRetry1.setEnabled(false);
                start();
            } else if (answer == Answer::Cancel) {  // stop trying until the source is chosen
                ServerRetry1.setEnabled(false);
            }
        });
}

void DDEClient::DelayTimer_Timer() {
    DelayTimer.setEnabled(false);
    forwardingActive = 1;
    XmitFreq_Change();
    Timer1.setEnabled(true);
}

void DDEClient::Timer1_Timer() {
    if (!SecondaryVFOLink.linkRequest())
        return;
    connectionLost_.show([this](Answer answer) {
        if (answer == Answer::TryAgain) {  // reconnect now
            Timer1.setEnabled(false);
            start();
        } else if (answer == Answer::Cancel) {  // stop checking until the source is chosen
            Timer1.setEnabled(false);
        }
    });
}

void DDEClient::XmitFreq_Change() {
    if (forwardingActive != 1)
        return;
    const double kHz = text::numberValue(XmitFreq.text());
    main_.Label5.setCaption(numberFormat_.localized(text::formatNumber(kHz, "###,##0.00")));
    Label5.setCaption(text::formatNumber(kHz, "#####0"));
    Label7.setCaption(Label5.caption());
    main_.Label6.setCaption(Label7.caption());
}

void DDEClient::Label7_change() {
    const std::string t = Label7.caption();
    if (t.empty())
        return;
    const double f = lastDigitZero(t);
    const double v = text::numberValue(t);
    if (beyondHalfStep(v, f)) {
        main_.Command6.setVisible(false);
        main_.Command7.setVisible(true);
        main_.Text2.setText("freq " + t);
        main_.taste();
    }
    if (main_.Command7.visible()) {
        main_.Text2.setText("freq " + t);
        main_.taste();
    }
}

void DDEClient::ExitDXLab() {
    for (Timer* timer : {&Timer1, &DelayTimer, &ServerRetry1})
        timer->setEnabled(false);
    XmitFreqLink.setLinkMode(link::mode::none);
    SecondaryVFOLink.setLinkMode(link::mode::none);
}

void DDEClient::mnu_Ende_Click() {
    ExitDXLab();
    loaded_ = false;
}

}  // namespace korvel::controller
