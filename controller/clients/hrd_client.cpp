#include "clients/hrd_client.h"

#include "clients/frequency_text.h"
#include "shell/frm_alpha.h"
#include "text/basic_text.h"

namespace korvel::controller {

namespace {
constexpr const char* application = "HRD_RADIO_000";
constexpr const char* topic = "HRD_RADIO_000|HRD_CAT";
}  // namespace

HRDClient::HRDClient(Clock& clock, link::Transport& transport, Messages& messages, frmAlpha& main)
    : ServerRetry2(clock, 6000, [this] { ServerRetry2_Timer(); }),
      DelayTimer1(clock, 6000, [this] { DelayTimer1_Timer(); }),
      Timer1(clock, 10000, [this] { Timer1_Timer(); }),
      Text1Link(transport, Text1),
      Text2Link(transport, Text2),
      Text3Link(transport, Text3),
      transport_(transport),
      main_(main),
      retryWarning_(messages,
                    "No connection to Ham Radio Deluxe\rExit the program and start the Ham Radio "
                    "Deluxe\r  and Korvel again",
                    "HRD Application"),
      connectionLost_(messages, "No connection to Ham Radio Deluxe\rStart Ham Radio Deluxe",
                      "HRD Application") {
    Me.setCaption("DDE_HRD");
    Me.setVisible(false);
    Text4.setText("0");
    Text5.setText("0");
    Label1.setCaption("VFOA");
    Label2.setCaption("VFOB");
    Label3.setCaption("0");
    mnu_Ende.setCaption("ende");
    Text1.onChange = [this] { Text1_Change(); };
    Text2.onChange = [this] { Text2_Change(); };
    Text5.onChange = [this] { Text5_Change(); };
    Text4.onChange = [this] { Text4_Change(); };
    Label3.onChange = [this] { Label3_Change(); };
    mnu_Ende.onClick = [this] { mnu_Ende_Click(); };
}

HRDClient::~HRDClient() {
    if (watch_)
        transport_.unwatch(watch_);
}

bool HRDClient::sourceChosen() const {
    return main_.HRDApplication == 1;
}

void HRDClient::Form_Load() {
    for (Timer* timer : {&ServerRetry2, &DelayTimer1, &Timer1})
        timer->setEnabled(false);
    retryCount = 0;
    loaded_ = true;
    if (!watch_)
        watch_ = transport_.watchApplication(application, [this] { programAppeared(); });
    HRDStart();
}

void HRDClient::programAppeared() {
    if (loaded_ && sourceChosen() &&
        !(Text1Link.isOpen() && Text2Link.isOpen() && Text3Link.isOpen())) {
        ServerRetry2.setEnabled(false);
        HRDStart();
    }
}

void HRDClient::HRDStart() {
    if (!sourceChosen())
        return;
    struct Wanted {
        link::ClientLink& link;
        const char* item;
        int mode;
    };
    const Wanted links[] = {{Text1Link, "HRD_FREQUENCY", link::mode::automatic},
                            {Text2Link, "HRD_HERTZ_B", link::mode::automatic},
                            {Text3Link, "HRD_FREQUENCY", link::mode::notify}};
    // A link that is open already stays as it is (see DDEClient::start).
    const bool vfoALinked = Text1Link.isOpen();
    bool failed = false;
    for (const Wanted& wanted : links) {
        if (wanted.link.isOpen())
            continue;
        wanted.link.setLinkTopic(topic);
        wanted.link.setLinkItem(wanted.item);
        failed |= wanted.link.setLinkMode(wanted.mode).has_value();
    }
    if (!vfoALinked && Text1Link.linkMode() == link::mode::automatic)
        DelayTimer1.setEnabled(true);
    if (failed)
        ServerRetry2.setEnabled(true);
}

void HRDClient::ServerRetry2_Timer() {
    if (main_.HRDApplication == 0) {
        ServerRetry2.setEnabled(false);
        return;
    }
    retryCount = static_cast<std::int16_t>(retryCount + 1);
    ServerRetry2.setEnabled(false);
    HRDStart();
    // The message does not wait for its answer: the next attempt is already armed. An attempt
    // that has just linked needs no warning.
    if (retryCount == 10 && !Text1Link.isOpen())
        retryWarning_.show([this](Answer answer) {
            if (answer == Answer::TryAgain) {  // try now
                ServerRetry2.setEnabled(false);
                HRDStart();
            } else if (answer == Answer::Cancel) {  // stop trying until the source is chosen
                ServerRetry2.setEnabled(false);
            }
        });
}

void HRDClient::DelayTimer1_Timer() {
    DelayTimer1.setEnabled(false);
    Text1_Change();
    Text2_Change();
    Timer1.setEnabled(true);
}

void HRDClient::Timer1_Timer() {
    if (!Text3Link.linkRequest())
        return;
    connectionLost_.show([this](Answer answer) {
        if (answer == Answer::TryAgain) {  // reconnect now
            Timer1.setEnabled(false);
            HRDStart();
        } else if (answer == Answer::Cancel) {  // stop checking until the source is chosen
            Timer1.setEnabled(false);
        }
    });
}

// VFO A as dotted text, e.g. 14.025.500: the megahertz and kilohertz groups without their dot.
void HRDClient::Text1_Change() {
    const std::string& t = Text1.text();
    const long n = long(t.size());
    if (n <= 6)
        return;
    const long c = text::find(t, ".", n - 5);
    if (c == 0)
        return;
    std::string s = text::left(t, c - 1);
    if (const long p = text::find(s, "."); p != 0)
        s = text::left(s, p - 1) + text::mid(s, p + 1);
    Text5.setText(s);
}

// VFO B in hertz: the kilohertz, truncated.
void HRDClient::Text2_Change() {
    const std::string& t = Text2.text();
    const long n = long(t.size());
    if (n > 3)
        Text4.setText(text::left(t, n - 3));
}

void HRDClient::Text5_Change() {
    forwardVfo(Text5, 1);
}

void HRDClient::Text4_Change() {
    forwardVfo(Text4, 2);
}

void HRDClient::forwardVfo(const ui::TextBox& vfoKilohertz, int vfo) {
    if (main_.selectedVfo != vfo)
        return;
    const std::string t = vfoKilohertz.text();
    main_.Text50.setText(t);
    const double value = text::numberValue(t);
    if (value <= 0)
        return;
    const double step = lastDigitZero(t);
    if (beyondHalfStep(value, step)) {
        main_.Command6.setVisible(false);
        main_.Command7.setVisible(true);
        Label3.setCaption(numberText(step));
    }
    if (main_.Command7.visible())
        Label3.setCaption(numberText(step));
}

void HRDClient::Label3_Change() {
    main_.Label6.setCaption(Label3.caption());
    if (main_.Command7.visible()) {
        main_.Text2.setText("freq " + Label3.caption());
        main_.taste();
    }
}

void HRDClient::ExitHRD() {
    for (Timer* timer : {&ServerRetry2, &Timer1, &DelayTimer1})
        timer->setEnabled(false);
    for (link::ClientLink* clientLink : {&Text1Link, &Text2Link, &Text3Link})
        clientLink->setLinkMode(link::mode::none);
}

void HRDClient::mnu_Ende_Click() {
    ExitHRD();
    loaded_ = false;
}

}  // namespace korvel::controller
