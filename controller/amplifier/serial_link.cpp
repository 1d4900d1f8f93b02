// The amplifier's serial line: opening and closing the port, the send routine, the send and
// receive terminals and the start-up opening by Timer2.
#include "shell/frm_alpha.h"
#include "text/basic_text.h"

namespace korvel::controller {

using text::decimal;

namespace {

// The text after the last line end: a reply line that has not finished arriving.
std::string unfinishedLine(const std::string& buffer) {
    const std::size_t end = buffer.rfind("\r\n");
    return end == std::string::npos ? buffer : buffer.substr(end + 2);
}

}  // namespace

std::string frmAlpha::portStateText(int port, const std::string& settings) {
    return "Comm Alpha, Port: " + decimal(port) + " : " + settings;
}

void frmAlpha::showPortClosed() {
    sbrStatus.setPanelText("Settings", "Comm Alpha: Closed ");
    mnu_Close_Port.setChecked(true);
    mnuOpen.setChecked(false);
}

void frmAlpha::OpenCommPorts() {
    if (Failure failure = MSComm1.setPortOpen(!MSComm1.portOpen()))
        services_.messages.show(*failure, "Korvel", style::exclamation);
    showPortChange();
}

void frmAlpha::showPortChange() {
    statusPollsUnanswered_ = 0;
    silenceReported_ = false;
    mnuOpen.setChecked(MSComm1.portOpen());
    if (MSComm1.portOpen()) {
        sbrStatus.setPanelText("Settings", portStateText(MSComm1.commPort(), MSComm1.settings()));
        mnu_Close_Port.setChecked(false);
        mnuOpen.setChecked(true);
        Timer6.setEnabled(true);
        Text2.setText("ANTENNA = ON");
        taste();
        if (meterPanelShown == 1)
            services_.meterPanel.enableStartTimer();
    } else {
        showPortClosed();
        // A failed open by hand while the device is watched: the watch goes on.
        if (MSComm1.waitingForDevice())
            sbrStatus.setPanelText("Settings", "Comm Alpha: Closed - device gone, waiting for it");
    }
}

void frmAlpha::mnu_Close_Port_Click() {
    if (!MSComm1.portOpen() && !MSComm1.waitingForDevice())
        return;
    // Closed by hand (also while waiting for a device that went away): it stays closed.
    MSComm1.setPortOpen(false);
    showPortClosed();
}

// A port whose device went away has been closed by the port itself, which now watches for
// the device: the status bar and the log say so, once; no message waits for an answer, as the
// port comes back by itself.
void frmAlpha::onPortFailure(const std::string& description) {
    showPortClosed();
    sbrStatus.setPanelText("Settings",
                           "Comm Alpha: Closed - " + MSComm1.lineWord() + " gone, waiting for it");
    services_.messages.log(description + "; waiting for the " + MSComm1.lineWord() + " to return");
}

// The watched device is there but cannot be opened yet, or is gone again: said once a cause.
void frmAlpha::onDeviceStillAway(const std::string& description, bool present) {
    sbrStatus.setPanelText("Settings",
                           "Comm Alpha: Closed - " + MSComm1.lineWord() +
                               (present ? " not ready, retrying" : " gone, waiting for it"));
    services_.messages.log(description + "; still waiting for the " + MSComm1.lineWord());
}

// The port has opened the returned device: what follows follows as after the operator's open
// (greeting, polling).
void frmAlpha::onDeviceBack() {
    services_.messages.log("The amplifier's " + MSComm1.lineWord() + " is back; port " +
                           decimal(MSComm1.commPort()) + " is open again");
    showPortChange();
}

// A send starts a fresh reply: the finished lines still in the line buffer (replies no test
// took) go. A line still arriving stays: the amplifier may be half-way through the answer to
// the previous command ("AMPLIFIER IS O" of a power-on), and dropping that half would lose
// the answer. With the port closed nothing can be arriving and the buffer is emptied.
void frmAlpha::taste() {
    const bool open = MSComm1.portOpen();
    if (open)
        MSComm1.output(Text2.text() + "\r\n");
    Text2.setText("");
    Text1.setText(open ? unfinishedLine(Text1.text()) : std::string());
}

void frmAlpha::Timer2_Timer() {
    if (!autoOpenPending)
        return;
    if (!toggle2_) {
        OpenCommPorts();
        autoOpenPending = false;
        Timer2.setEnabled(false);
    }
    toggle2_ = !toggle2_;
}

void frmAlpha::Term1_KeyPress(int& keyAscii) {
    if (!MSComm1.portOpen() || keyAscii <= 0)
        return;
    MSComm1.output(std::string(1, static_cast<char>(keyAscii)));
    if (echoOn)
        return;
    if (keyAscii == 13)
        Term1.setText(Term1.text() + "\r\n");
    else if (keyAscii != 10)
        Term1.setText(Term1.text() + std::string(1, static_cast<char>(keyAscii)));
    Term1.moveCaretToEnd();
    keyAscii = 0;
}

void frmAlpha::Term_KeyDown() {
    if (setFocus)
        setFocus(Term1);
}

void frmAlpha::Term_Change() {
    Term.moveCaretToEnd();
}

void frmAlpha::Command3_Click() {
    Term.setText("");
}

void frmAlpha::AppendToTerminal(ui::TextBox& window, std::string text) {
    constexpr std::size_t limit = 16000;
    constexpr std::size_t trimStep = 4096;
    if (window.text().size() > limit)
        window.setText(text::mid(window.text(), trimStep + 1));
    window.moveCaretToEnd();
    for (;;) {
        const long p = text::find(text, "\b");
        if (p == 0)
            break;
        if (p == 1) {
            const long shown = static_cast<long>(window.text().size());
            if (shown > 0) {
                window.setSelStart(shown - 1);
                window.setSelLength(1);
            }
            text = text::mid(text, 2);
        } else {
            text = text::left(text, p - 2) + text::mid(text, p + 1);
        }
    }
    std::string lines;
    lines.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        if (c == '\n')
            continue;
        lines += c;
        if (c == '\r')
            lines += '\n';
    }
    window.setSelText(lines);
    // However much arrived at once (a line of CRs doubles in the window), the window never
    // holds more than the limit and one step: the oldest text goes.
    if (window.text().size() > limit + trimStep)
        window.setText(text::right(window.text(), long(limit)));
    window.moveCaretToEnd();
}

}  // namespace korvel::controller
