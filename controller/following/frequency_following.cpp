// Frequency following: the linked labels of the frequency server and the station program, the
// 10 kHz step rule, the go cycle (execute "11", the server's go item 7, "freq" to the
// amplifier, "10" 500 to 1000 ms later), the periodic frequency step of the status poll, the
// close request, the client frequency poke, and the VFO button with its frequency box.
#include <algorithm>

#include "shell/frm_alpha.h"
#include "text/basic_text.h"

namespace korvel::controller {

namespace {

constexpr const char* serverTopic = "Dovrel|Talk";
constexpr ui::Color vfoBColor = 0xC0FFFF;
constexpr ui::Color vfoAColor = 0xC0C0FF;

// The servers publish the frequency as decimal kilohertz digits (leading zeros allowed). Only
// such a text is a frequency: anything else from the link is never handed to the amplifier,
// where a line break in it would carry a command of its own.
bool isFrequencyText(const std::string& caption) {
    return !caption.empty() && caption.size() <= 9 &&
           std::all_of(caption.begin(), caption.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The caption with its last character replaced by "0", read as a number.
std::int32_t tenKilohertzStep(const std::string& caption) {
    std::string stepped = caption;
    stepped.back() = '0';
    return static_cast<std::int32_t>(text::numberValue(stepped));
}

}  // namespace

void frmAlpha::connectFollowing() {
    lbl4Link.setLinkTopic(serverTopic);
    lbl4Link.setLinkItem("lbl6");
    Label3Link.setLinkTopic(serverTopic);
    Label3Link.setLinkItem("lbl5");
    Label12Link.setLinkTopic(serverTopic);
    Label12Link.setLinkItem("lbl5");
    Label6Link.setLinkTopic(serverTopic);
    Label6Link.setLinkItem("lbl7");
    lbl7Link.setLinkTopic("Wexford|Talk1");
    lbl7Link.setLinkItem("lbl1");
    for (link::ClientLink* serverLink : {&lbl4Link, &Label3Link, &Label12Link, &Label6Link})
        serverLinks.add(*serverLink);
    closeRequestLink.add(lbl7Link);
    serverLinks.onLinkState = [this](bool linked) {
        showServerLinkState(linked);
        if (linked)
            runOwedGoCycle();
    };

    lbl4.onChange = [this] { lbl4_Change(); };
    Label12.onChange = [this] { Label12_Change(); };
    Label6.onChange = [this] { Label6_Change(); };
    lbl7.onChange = [this] { lbl7_Change(); };
    Text50.onChange = [this] { Text50_Change(); };
    Command2.onClick = [this] { Command2_Click(); };
    Command50.onClick = [this] { Command50_Click(); };
}

// The operator sees on the "TRX Freq" panel whether a frequency server answers: without one
// the frame says so and the last frequency shows in red.
void frmAlpha::showServerLinkState(bool linked) {
    Frame9.setCaption(linked ? "TRX Freq" : "No server");
    lbl4.setForeColor(linked ? ui::colors::windowText : ui::colors::red);
    lbl4.setToolTip(linked ? "" : "No frequency server answers; Korvel links again when it does");
}

void frmAlpha::lbl4_Change() {
    const std::string& caption = lbl4.caption();
    if (!MSComm1.portOpen() || !isFrequencyText(caption) || text::numberValue(caption) <= 0)
        return;
    const std::int32_t step = tenKilohertzStep(caption);
    if (step == lastFollowedFrequency)
        return;
    if (!dovrelManualSource() && Command7.visible()) {
        // The go link may not be open yet (the links are opening), or a cycle is running: the
        // server's go item is 7 already and "11" changes nothing. The cycle for this step then
        // runs as soon as it can, so the amplifier never stays on a step it was not given.
        const bool cycleCannotStart = !Label3Link.isOpen() || Timer3.enabled();
        SendLinkCommandStart();
        goOwed_ = cycleCannotStart;
    }
    lbl5.setCaption(text::decimal(step));
    lastFollowedFrequency = step;
}

void frmAlpha::Label12_Change() {
    if (text::numberValue(Label12.caption()) != 7)
        return;
    Command2.setBackColor(ui::colors::yellow);
    FollowFrequencyNow();
}

void frmAlpha::SendLinkCommandStart() {
    Label3Link.linkExecute("11");  // no server: nothing happens, no cycle starts
}

void frmAlpha::SendLinkCommandEnd() {
    Label3Link.linkExecute("10");
    Command2.setBackColor(ui::colors::green);
}

void frmAlpha::FollowFrequencyNow() {
    Timer3.setEnabled(true);
    if (Command7.visible() && isFrequencyText(lbl4.caption())) {
        Text2.setText("freq " + lbl4.caption());
        taste();
    }
}

void frmAlpha::Timer3_Timer() {
    if (toggle3_) {
        SendLinkCommandEnd();
        Timer3.setEnabled(false);
        runOwedGoCycle();
    }
    toggle3_ = !toggle3_;
}

void frmAlpha::runOwedGoCycle() {
    if (!goOwed_)
        return;
    goOwed_ = false;
    if (MSComm1.portOpen() && !dovrelManualSource() && Command7.visible())
        SendLinkCommandStart();
}

void frmAlpha::Command2_Click() {
    Command2.setBackColor(ui::colors::yellow);
    SendLinkCommandStart();
}

// Every other status-poll tick: hand the transceiver frequency to the amplifier when the
// server follows it automatically and the amplifier runs on its stored settings; the clients
// of the outside programs run their own frequency routine.
void frmAlpha::frequencyStep() {
    if (DovrelTRX == 1 && Command7.visible() && isFrequencyText(lbl4.caption()) &&
        text::numberValue(lbl4.caption()) > 1000) {
        Text2.setText("freq " + lbl4.caption());
        taste();
    }
    if (LabCommAap == 1)
        services_.clients.Label7_change();
    if (HRDApplication == 1)
        services_.clients.Label3_Change();
}

// The station program asks Korvel to end; not during the first seconds after start. The
// text found when the link opens is its start value, not a request.
void frmAlpha::lbl7_Change() {
    if (Timer2.enabled() || closeRequestLink.opening())
        return;
    Form_Unload();
}

void frmAlpha::Label6_Change() {
    if (Label6Link.linkMode() == link::mode::automatic)
        Label6Link.linkPoke();  // refused by the servers that do not take it
}

void frmAlpha::Command50_Click() {
    if (Command50.caption() == "VFO A") {
        Command50.setCaption("VFO B");
        Command50.setBackColor(vfoBColor);
        selectedVfo = 2;
        services_.clients.Text4_Change();
    } else if (Command50.caption() == "VFO B") {
        Command50.setCaption("VFO A");
        Command50.setBackColor(vfoAColor);
        selectedVfo = 1;
        services_.clients.Text5_Change();
    }
}

// A number in the box is shown whole, without separators; any other text stays as it is.
void frmAlpha::Text50_Change() {
    if (auto number = text::toNumber(Text50.text()))
        Text50.setText(text::formatNumber(*number, "######0"));
}

}  // namespace korvel::controller
