// The four state buttons (power, standby/operate, plate voltage, autotune), the commands they
// send, the warm-up countdown in the status bar, the status poll Timer6 and the one-shot
// commands: fault-log requests, leaving the extended mode, stopping the status poll.
#include "shell/frm_alpha.h"
#include "text/basic_text.h"

namespace korvel::controller {

namespace {

// Plain indexing into the seven buttons, so the caller keeps the index within 0 to 6.
ui::Button& stateButton(std::array<ui::Button, 7>& buttons, int index) {
    return buttons[static_cast<std::size_t>(index)];
}

}  // namespace

void frmAlpha::Command1_Click(int index) {
    static const char* const commandCaptions[] = {" OFF", " ON", "STBY",     " OPR",
                                                  "LO",   "HI",  "Disabled", "Enabled"};
    // Captions 10 to 17 are rewritten on each click, so the lookups below always see the fixed
    // command captions whatever was shown before.
    for (int i = 10; i <= 17; ++i)
        lbl1(i).setCaption(commandCaptions[i - 10]);
    const ui::Color autotune = stateButton(Command1, 6).backColor();
    const ui::Color own = stateButton(Command1, index).backColor();
    // With the autotune button in face colour, the button's own caption is sent whatever its
    // colour. Otherwise a red button sends its own caption and a green one the next; for power,
    // red sends " OFF" ("AC OFF") and green " ON" ("AC ON"). Any other colour sends nothing.
    if (autotune == ui::colors::buttonFace)
        Transmittoalpha(lbl1(index + 10).caption());
    else if (own == ui::colors::red)
        Transmittoalpha(lbl1(index + 10).caption());
    else if (own == ui::colors::green)
        Transmittoalpha(lbl1(index + 11).caption());
}

void frmAlpha::Transmittoalpha(const std::string& caption) {
    static const struct {
        const char* caption;
        const char* command;
    } table[] = {{" OFF", "AC OFF"},           {" ON", "AC ON"},          {"STBY", "OPER OFF"},
                 {" OPR", "OPER ON"},          {"HI", "Mode High"},       {"LO", "Mode LOW"},
                 {"Disabled", "AUTOTUNE OFF"}, {"Enabled", "AUTOTUNE ON"}};
    // A caption not in the table sends nothing and leaves Text2 untouched.
    for (const auto& entry : table) {
        if (caption != entry.caption)
            continue;
        // Clearing the flag lets the next StartWarmUpCountdown run again after power-off.
        if (caption == " OFF")
            warmUpStarted = false;
        if (caption == " ON")
            warmUpSeconds = 175;
        Text2.setText(entry.command);
        taste();
        return;
    }
}

void frmAlpha::ResetStateButton(int index) {
    lbl1(10).setCaption(" OFF");
    lbl1(12).setCaption("STBY");
    lbl1(14).setCaption("LO");
    lbl1(16).setCaption("Disabled");
    // Only the power button (index 0) turns green; the others go back to face colour.
    stateButton(Command1, index)
        .setBackColor(index == 0 ? ui::colors::green : ui::colors::buttonFace);
    DrawButtonCaption(index, lbl1(index + 10).caption(), ui::colors::black);
}

void frmAlpha::RefreshStateCaptions() {
    // Only the even buttons are drawn, each using the caption pair at i and i + 1; an empty
    // caption leaves the button as it is.
    for (int i = 0; i <= 6; i += 2) {
        const ui::Color color = stateButton(Command1, i).backColor();
        const std::string& passive = StateCaptions[static_cast<std::size_t>(i)];
        const std::string& active = StateCaptions[static_cast<std::size_t>(i + 1)];
        if (color == ui::colors::green && !passive.empty())
            DrawButtonCaption(i, passive, ui::colors::black);
        if (color == ui::colors::red && !active.empty())
            DrawButtonCaption(i, active, ui::colors::white);
    }
}

// The caption is drawn by the button itself in the given colour on its back colour.
void frmAlpha::DrawButtonCaption(int index, const std::string& caption, ui::Color color) {
    ui::Button& button = stateButton(Command1, index);
    button.setCaption(caption);
    button.setForeColor(color);
}

void frmAlpha::StartWarmUpCountdown() {
    // The countdown starts once until " OFF" clears the flag.
    if (warmUpStarted)
        return;
    warmUpStarted = true;
    warmUpSeconds = 175;
    Timer5.setEnabled(true);
}

void frmAlpha::StopWarmUpCountdown() {
    Timer5.setEnabled(false);
    sbrStatus.setPanelText("timekey", "");
}

void frmAlpha::Timer5_Timer() {
    const int s = warmUpSeconds;
    // Timer5 works in halves, and only every other tick shows and counts a second. For example, s
    // = 130 gives "2 :" with base 120 and shows "2 :10"; s above 239 shows nothing but still
    // counts down.
    if (toggle5_) {
        std::string minutes;
        int base = 0;
        if (s <= 59)
            minutes = "0:";
        else if (s <= 119)
            minutes = "1:", base = 60;
        else if (s <= 179)
            minutes = "2 :", base = 120;
        else if (s <= 239)
            minutes = "3:", base = 180;
        if (!minutes.empty())
            sbrStatus.setPanelText("timekey", minutes + text::formatNumber(s - base, "0#"));
        warmUpSeconds = static_cast<std::int16_t>(s - 1);
    } else if (s == 0) {
        Timer5.setEnabled(false);
    }
    toggle5_ = !toggle5_;
}

void frmAlpha::Timer6_Timer() {
    if (toggle6_) {
        Picture3.setBackColor(ui::colors::red);
        // Two status polls in a row without a word from the amplifier: say so, once.
        if (MSComm1.portOpen() && ++statusPollsUnanswered_ > 2 && !silenceReported_) {
            silenceReported_ = true;
            sbrStatus.setPanelText("Settings", "Comm Alpha: no answer from the amplifier");
            services_.messages.log("The amplifier has not answered two status polls");
        }
        Text2.setText("STAT");
        taste();
    } else {
        Picture3.setBackColor(ui::colors::buttonFace);
        // The alternate tick drives the clients' frequency step, so polling and frequency
        // following never share one tick.
        frequencyStep();
    }
    toggle6_ = !toggle6_;
}

void frmAlpha::cmd13_Click() {
    Text2.setText("SF");
    taste();
}

void frmAlpha::cmd14_Click() {
    Text2.setText("HF");
    taste();
}

void frmAlpha::RequestFaultLogs() {
    Text2.setText("SF");
    taste();
    // Timer4 sends the "HF" request on a later tick with toggle4_ clear, so the two log requests
    // are not sent back to back.
    Timer4.setEnabled(true);
}

void frmAlpha::Timer4_Timer() {
    if (!toggle4_) {
        Timer4.setEnabled(false);
        Text2.setText("HF");
        taste();
    }
    toggle4_ = !toggle4_;
}

void frmAlpha::FabrikmodeAusschalten() {
    // taste appends "\r\n", so this line goes out ending in "\r\r\n".
    Text2.setText("EXT OFF\r");
    taste();
}

void frmAlpha::Command5_Click() {
    // The poll stays off until showPortChange enables Timer6 again on a port opening.
    Timer6.setEnabled(false);
}

}  // namespace korvel::controller
