// The main window's side of frequency following: the linked labels of the frequency server and
// the station program, their events handed to the road (Follower), the close request, the
// client frequency poke, and the VFO button with its frequency box.
#include "shell/frm_alpha.h"
#include "text/basic_text.h"

namespace korvel::controller {

namespace {

constexpr const char* serverTopic = "Dovrel|Talk";
constexpr ui::Color vfoBColor = 0xC0FFFF;
constexpr ui::Color vfoAColor = 0xC0C0FF;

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
    for (link::ClientLink* anyLink : {&lbl4Link, &Label3Link, &Label12Link, &Label6Link, &lbl7Link})
        anyLink->setTextLimit(outsideTextLimit);
    serverLinks.onLinkState = [this](bool linked) {
        showServerLinkState(linked);
        if (linked)
            road.serverLinked();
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
    road.lbl4_Change();
}

void frmAlpha::Label12_Change() {
    road.Label12_Change(Label12.caption());
}

void frmAlpha::SendLinkCommandStart() {
    road.SendLinkCommandStart();
}

void frmAlpha::SendLinkCommandEnd() {
    road.SendLinkCommandEnd();
}

void frmAlpha::FollowFrequencyNow() {
    road.FollowFrequencyNow();
}

void frmAlpha::Timer3_Timer() {
    road.Timer3_Timer();
}

void frmAlpha::Command2_Click() {
    road.Command2_Click();
}

// Every other status-poll tick: the road's step for the server source; the clients of the
// outside programs run their own frequency routine (which sends through the road).
void frmAlpha::frequencyStep() {
    road.frequencyStep();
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
