/*
 * Links a hidden window to Ham Radio Deluxe through three client links bound to Text1, Text2 and
 * Text3, turns both VFO texts into kilohertz and passes the selected VFO's frequency on to the
 * main window. Form_Load watches for the program to appear and calls HRDStart. HRDStart opens only
 * the links not yet open, without waiting, and arms ServerRetry2. linkAnswered counts the answers
 * down in opening_ and then either disarms ServerRetry2 or leaves it armed to start the next
 * attempt. A successful Text1 link arms DelayTimer1, which converts both VFOs once and starts the
 * 10 s connection check Timer1. ExitHRD stops every timer and link.
 */
#include "clients/hrd_client.h"

#include <cstdint>
#include <vector>

#include "clients/frequency_text.h"
#include "text/basic_text.h"

namespace korvel::controller {

namespace {
constexpr const char* application = "HRD_RADIO_000";
constexpr const char* topic = "HRD_RADIO_000|HRD_CAT";
}  // namespace

// The timers run 6 s, 6 s and 10 s, each link is bound to its own text box, and every link's text
// is held to outsideTextLimit.
HRDClient::HRDClient(Clock& clock, link::Transport& transport, Messages& messages,
                     ClientTargets main)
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
    // The handlers chain: a new Text1 or Text2 text fills Text5 or Text4, whose change forwards
    // that VFO, and Label3's change reaches the main window.
    Text1.onChange = [this] { Text1_Change(); };
    Text2.onChange = [this] { Text2_Change(); };
    Text5.onChange = [this] { Text5_Change(); };
    Text4.onChange = [this] { Text4_Change(); };
    Label3.onChange = [this] { Label3_Change(); };
    mnu_Ende.onClick = [this] { mnu_Ende_Click(); };
    for (link::ClientLink* clientLink : {&Text1Link, &Text2Link, &Text3Link})
        clientLink->setTextLimit(outsideTextLimit);
}

HRDClient::~HRDClient() {
    // A watch id of zero means Form_Load never set one, so there is nothing to remove.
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
    // The watch is set only once, so loading again adds no second callback.
    if (!watch_)
        watch_ = transport_.watchApplication(application, [this] { programAppeared(); });
    HRDStart();
}

void HRDClient::programAppeared() {
    // opening_ at zero keeps a second attempt from starting while one is under way; with all three
    // links open there is nothing to do.
    if (loaded_ && sourceChosen() && opening_ == 0 &&
        !(Text1Link.isOpen() && Text2Link.isOpen() && Text3Link.isOpen())) {
        ServerRetry2.setEnabled(false);
        HRDStart();
    }
}

// One attempt, as DDEClient::start: the links not open yet, without waiting; ServerRetry2
// armed at once.
void HRDClient::HRDStart() {
    if (!sourceChosen())
        return;
    struct Wanted {
        link::ClientLink* link;
        const char* item;
        int mode;
    };
    std::vector<Wanted> wanted;
    for (const Wanted& each : {Wanted{&Text1Link, "HRD_FREQUENCY", link::mode::automatic},
                               Wanted{&Text2Link, "HRD_HERTZ_B", link::mode::automatic},
                               Wanted{&Text3Link, "HRD_FREQUENCY", link::mode::notify}}) {
        // An open link is left alone, so a retry reopens only the links that are not open.
        if (each.link->isOpen())
            continue;
        each.link->setLinkTopic(topic);
        each.link->setLinkItem(each.item);
        wanted.push_back(each);
    }
    if (wanted.empty())
        return;
    // attempt_ keeps this attempt's number for the failure check, because retryCount can move on
    // before the answers come.
    attempt_ = retryCount;
    attemptFailed_ = false;
    opening_ = int(wanted.size());
    // The timer is armed before anything is opened, so an attempt that never gets an answer still
    // ends when the timer fires.
    ServerRetry2.setEnabled(true);
    for (const Wanted& each : wanted)
        each.link->openLater(each.mode,
                             [this, clientLink = each.link](const link::Failure& failure) {
                                 // Only a successful Text1 link starts the delayed VFO conversion
                                 // and, after it, the connection check.
                                 if (!failure && clientLink == &Text1Link)
                                     DelayTimer1.setEnabled(true);
                                 linkAnswered(failure);
                             });
}

void HRDClient::linkAnswered(const link::Failure& failure) {
    attemptFailed_ |= failure.has_value();
    // Example: three links are opened, two succeed and one fails; attemptFailed_ becomes true, and
    // the third answer brings opening_ to 0 and reports the failure.
    if (--opening_ > 0)
        return;
    // After a failure ServerRetry2 stays armed and starts the next attempt; after a full success
    // it is disarmed.
    if (attemptFailed_)
        attemptFailed(attempt_);
    else
        ServerRetry2.setEnabled(false);
}

// The warning comes once, when the tenth attempt has failed; the next attempt is armed already.
void HRDClient::attemptFailed(int attempt) {
    // attempt_ is the retryCount at the start of the attempt, so only the attempt begun at count
    // 10 brings up the warning.
    if (attempt != 10)
        return;
    retryWarning_.show([this](Answer answer) {
        if (answer == Answer::TryAgain) {  // try now
            ServerRetry2.setEnabled(false);
            HRDStart();
        } else if (answer == Answer::Cancel) {  // stop trying until the source is chosen
            ServerRetry2.setEnabled(false);
        }
    });
}

void HRDClient::ServerRetry2_Timer() {
    // Any value other than 0 or 1 also stops the retries below, because HRDStart returns before
    // arming the timer again.
    if (main_.HRDApplication == 0) {
        ServerRetry2.setEnabled(false);
        return;
    }
    // Links still pending after 6 s are switched to no link mode, and the attempt counts as
    // failed.
    if (opening_ > 0) {
        // No answer since the last attempt: the program owns its name but does not answer.
        for (link::ClientLink* clientLink : {&Text1Link, &Text2Link, &Text3Link})
            if (clientLink->callPending())
                clientLink->setLinkMode(link::mode::none);
        opening_ = 0;
        attemptFailed(attempt_);
    }
    // The count stops at INT16_MAX instead of wrapping to a negative number.
    if (retryCount < INT16_MAX)
        retryCount = static_cast<std::int16_t>(retryCount + 1);
    // HRDStart re-arms the timer only if some link is still closed; once all three are open, the
    // retries stop.
    ServerRetry2.setEnabled(false);
    HRDStart();
}

void HRDClient::DelayTimer1_Timer() {
    // The timer is disabled first, so the conversion runs once per successful Text1 link.
    DelayTimer1.setEnabled(false);
    Text1_Change();
    Text2_Change();
    Timer1.setEnabled(true);
}

// The connection check, as DDEClient's: answered later; unanswered by the next check, failed.
void HRDClient::Timer1_Timer() {
    // A request still pending from the check 10 s earlier means the program stopped answering; a
    // new request is sent anyway.
    if (Text3Link.callPending())
        connectionFailed();
    Text3Link.requestLater([this](const link::Failure& failure) {
        if (failure)
            connectionFailed();
    });
}

void HRDClient::connectionFailed() {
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
    // Example: "14.025.500" has 10 characters. The dot searched from position 5 is found at 7.
    // left 6 gives "14.025", and removing its dot at 3 gives "14025". Texts of six characters or
    // fewer, or with no dot in the last six, change nothing.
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
    // Example: "14025500" loses its last three digits and becomes "14025"; a text of three
    // characters or fewer leaves Text4 as it was.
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

// The selected VFO's kilohertz are shown as they came; a frequency goes on at its 10 kHz step.
void HRDClient::forwardVfo(const ui::TextBox& vfoKilohertz, int vfo) {
    // Only the VFO that the main window has selected is passed on; a change to the other VFO is
    // ignored.
    if (main_.selectedVfo != vfo)
        return;
    const std::string t = cutOutsideText(vfoKilohertz.text());
    // Text50 gets the kilohertz text as it came, whether or not it yields a 10 kHz step.
    main_.Text50.setText(t);
    const auto step = frequency_.kilohertz(t);
    if (!step)
        return;
    const double value = text::numberValue(t);
    // Moving past half a step shows Command7 in place of Command6. While Command7 is visible,
    // every new step reaches Label3, and Label3's change handler sends it.
    if (beyondHalfStep(value, *step)) {
        main_.Command6.setVisible(false);
        main_.Command7.setVisible(true);
        Label3.setCaption(numberText(*step));
    }
    if (main_.Command7.visible())
        Label3.setCaption(numberText(*step));
}

void HRDClient::Label3_Change() {
    main_.Label6.setCaption(Label3.caption());
    // Label6 always mirrors Label3, but the frequency goes to the amplifier only while Command7 is
    // visible.
    if (main_.Command7.visible())
        main_.road.sendFrequency(frequency_, Label3.caption());
}

void HRDClient::ExitHRD() {
    for (Timer* timer : {&ServerRetry2, &Timer1, &DelayTimer1})
        timer->setEnabled(false);
    // Clearing opening_ lets programAppeared start a fresh attempt later.
    opening_ = 0;
    for (link::ClientLink* clientLink : {&Text1Link, &Text2Link, &Text3Link})
        clientLink->setLinkMode(link::mode::none);
}

void HRDClient::mnu_Ende_Click() {
    ExitHRD();
    // With loaded_ false, programAppeared ignores the program coming back until Form_Load runs
    // again.
    loaded_ = false;
}

}  // namespace korvel::controller
