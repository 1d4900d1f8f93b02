#include "clients/dde_client.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "clients/frequency_text.h"
#include "text/basic_text.h"

namespace korvel::controller {

namespace {
constexpr const char* application = "CI-V Commander";
}

DDEClient::DDEClient(Clock& clock, link::Transport& transport, Messages& messages,
                     ClientTargets main, NumberFormat numberFormat)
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
    for (link::ClientLink* clientLink : {&XmitFreqLink, &SecondaryVFOLink})
        clientLink->setTextLimit(outsideTextLimit);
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
    if (loaded_ && sourceChosen() && opening_ == 0 &&
        !(XmitFreqLink.isOpen() && SecondaryVFOLink.isOpen())) {
        ServerRetry1.setEnabled(false);
        start();
    }
}

// One attempt: the links not open yet are opened without waiting; ServerRetry1 is armed at
// once, so an attempt that gets no answer is followed by the next one. A link that is open
// already stays as it is: a retry for the other link neither interrupts it nor restarts the
// delay before forwarding.
void DDEClient::start() {
    if (!sourceChosen())
        return;
    std::vector<std::pair<link::ClientLink*, int>> wanted;
    if (!SecondaryVFOLink.isOpen()) {
        SecondaryVFOLink.setLinkItem("AltFreqDisplay");
        SecondaryVFOLink.setLinkTopic("CI-V Commander|CIV_CommanderUI");
        wanted.emplace_back(&SecondaryVFOLink, link::mode::notify);
    }
    if (!XmitFreqLink.isOpen()) {
        XmitFreqLink.setLinkItem("XmitFreq");
        XmitFreqLink.setLinkTopic("CI-V Commander|DDEServer");
        wanted.emplace_back(&XmitFreqLink, link::mode::automatic);
    }
    if (wanted.empty())
        return;
    attempt_ = retryCount;
    attemptFailed_ = false;
    opening_ = int(wanted.size());
    ServerRetry1.setEnabled(true);
    for (auto [clientLink, mode] : wanted)
        clientLink->openLater(mode, [this, clientLink = clientLink](const link::Failure& failure) {
            if (!failure && clientLink == &XmitFreqLink)
                DelayTimer.setEnabled(true);
            linkAnswered(failure);
        });
}

void DDEClient::linkAnswered(const link::Failure& failure) {
    attemptFailed_ |= failure.has_value();
    if (--opening_ > 0)
        return;
    if (attemptFailed_)
        attemptFailed(attempt_);
    else
        ServerRetry1.setEnabled(false);
}

// The warning comes once, when the tenth attempt has failed. The message does not wait for its
// answer: the next attempt is already armed.
void DDEClient::attemptFailed(int attempt) {
    if (attempt != 10)
        return;
    retryWarning_.show([this](Answer answer) {
        if (answer == Answer::TryAgain) {  // try now
            ServerRetry1.setEnabled(false);
            start();
        } else if (answer == Answer::Cancel) {  // stop trying until the source is chosen
            ServerRetry1.setEnabled(false);
        }
    });
}

void DDEClient::ServerRetry1_Timer() {
    if (main_.LabCommAap == 0) {
        ServerRetry1.setEnabled(false);
        return;
    }
    if (opening_ > 0) {
        // No answer since the last attempt: the program owns its name but does not answer.
        for (link::ClientLink* clientLink : {&SecondaryVFOLink, &XmitFreqLink})
            if (clientLink->callPending())
                clientLink->setLinkMode(link::mode::none);
        opening_ = 0;
        attemptFailed(attempt_);
    }
    if (retryCount < INT16_MAX)
        retryCount = static_cast<std::int16_t>(retryCount + 1);
    ServerRetry1.setEnabled(false);
    start();
}

void DDEClient::DelayTimer_Timer() {
    DelayTimer.setEnabled(false);
    forwardingActive = 1;
    XmitFreq_Change();
    Timer1.setEnabled(true);
}

// The connection check: a request of the notify link's value, answered later. A check still
// unanswered when the next one is due has failed.
void DDEClient::Timer1_Timer() {
    if (SecondaryVFOLink.callPending())
        connectionFailed();
    SecondaryVFOLink.requestLater([this](const link::Failure& failure) {
        if (failure)
            connectionFailed();
    });
}

void DDEClient::connectionFailed() {
    connectionLost_.show([this](Answer answer) {
        if (answer == Answer::TryAgain) {  // reconnect now
            Timer1.setEnabled(false);
            start();
        } else if (answer == Answer::Cancel) {  // stop checking until the source is chosen
            Timer1.setEnabled(false);
        }
    });
}

// The transmit frequency in kHz: shown grouped with two decimals on the main window and
// forwarded whole. A text that is no frequency is shown as it came; what was forwarded stays.
void DDEClient::XmitFreq_Change() {
    if (forwardingActive != 1)
        return;
    const std::string sent = cutOutsideText(XmitFreq.text());
    if (!frequency_.kilohertz(sent)) {
        main_.Label5.setCaption(sent);
        return;
    }
    const double kHz = text::numberValue(sent);
    main_.Label5.setCaption(numberFormat_.localized(text::formatNumber(kHz, "###,##0.00")));
    Label5.setCaption(text::formatNumber(kHz, "#####0"));
    Label7.setCaption(Label5.caption());
    main_.Label6.setCaption(Label7.caption());
}

// A frequency whose last digit is 5 to 9 switches the amplifier to "Auto" and is sent; with
// "Auto" visible it is sent (again): one or two "freq" lines, through the road.
void DDEClient::Label7_change() {
    const std::string t = Label7.caption();
    if (t.empty() || !frequency_.kilohertz(t))
        return;
    const double f = lastDigitZero(t);
    const double v = text::numberValue(t);
    int lines = 0;
    if (beyondHalfStep(v, f)) {
        main_.Command6.setVisible(false);
        main_.Command7.setVisible(true);
        ++lines;
    }
    if (main_.Command7.visible())
        ++lines;
    if (lines > 0)
        main_.road.sendFrequency(frequency_, t, lines);
}

void DDEClient::ExitDXLab() {
    for (Timer* timer : {&Timer1, &DelayTimer, &ServerRetry1})
        timer->setEnabled(false);
    opening_ = 0;
    XmitFreqLink.setLinkMode(link::mode::none);
    SecondaryVFOLink.setLinkMode(link::mode::none);
}

void DDEClient::mnu_Ende_Click() {
    ExitDXLab();
    loaded_ = false;
}

}  // namespace korvel::controller
