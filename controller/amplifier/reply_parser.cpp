// The amplifier's replies: every chunk the port delivers goes to the receive terminal and
// into the line buffer Text1 and the block buffers txt3 (STATE blocks) and txt5 (USER
// blocks); complete lines and blocks are decoded into the status grid, the state buttons,
// the band and segment highlights, the countdown, the fault viewer and the meter panel.
#include "shell/frm_alpha.h"
#include "text/basic_text.h"

namespace korvel::controller {

using text::contains;
using text::mid;
using text::upper;

namespace {

const std::string crlf = "\r\n";

// 1-based position of the first occurrence ignoring case, 0 when absent.
long findIgnoringCase(const std::string& haystack, const std::string& needle, long start = 1) {
    return text::find(upper(haystack), upper(needle), start);
}

// Appends a chunk to a buffer that waits for the end of a line or block; the oldest text goes
// when the buffer would hold more than the limit, so a reply that never ends cannot grow it.
void appendBounded(ui::TextBox& box, const std::string& chunk) {
    std::string text = box.text() + chunk;
    if (text.size() > replyBufferLimit)
        text.erase(0, text.size() - replyBufferLimit);
    box.setText(std::move(text));
}

// The text of a tune or load value, if it is a whole number from 0 to 100.
std::optional<double> positionValue(const std::string& value) {
    const auto number = text::toInt32(text::trim(value));
    if (!number || *number < 0 || *number > 100)
        return std::nullopt;
    return *number;
}

// "RM" at the start of a line: at the start of the buffer or right after a line end (a
// meter line taken at its CR leaves its LF at the front of the next chunk).
long meterLinePosition(const std::string& buffer) {
    if (text::startsWith(buffer, "RM"))
        return 1;
    const long p = text::find(buffer, "\nRM");
    return p == 0 ? 0 : p + 1;
}

// The text from `start` up to (not including) the next CR, at most `limit` characters.
std::string valueToLineEnd(const std::string& s, long start, long limit) {
    const std::string window = mid(s, start, limit);
    const long cr = text::find(window, "\r");
    return cr == 0 ? window : text::left(window, cr - 1);
}

// A status line that only a powered amplifier sends.
bool statusProvesPowerOn(const std::string& text) {
    return contains(text, "STATE = WARMUP") || contains(text, "STATE = STANDBY") ||
           contains(text, "STATE = OPERATE");
}

}  // namespace

// A chunk may hold several replies (adapters deliver in bursts): it is taken a line at a
// time, in the order the lines came, so each reply meets the tests on its own and none is
// lost when the test of an earlier one empties the line buffer.
void frmAlpha::MSComm1_OnComm() {
    const std::string chunk = MSComm1.input();
    if (!chunk.empty()) {
        statusPollsUnanswered_ = 0;
        if (silenceReported_) {
            silenceReported_ = false;
            sbrStatus.setPanelText("Settings",
                                   portStateText(MSComm1.commPort(), MSComm1.settings()));
            services_.messages.log("The amplifier answers again");
        }
        AppendToTerminal(Term, chunk);
        std::size_t from = 0;
        // A line end cut between two chunks: its LF ends the line the last chunk left open.
        if (replyEndedInCr_ && chunk.front() == '\n') {
            takeReplyPiece("\n");
            from = 1;
        }
        while (from < chunk.size()) {
            const std::size_t end = chunk.find(crlf, from);
            const std::size_t next = end == std::string::npos ? chunk.size() : end + 2;
            takeReplyPiece(chunk.substr(from, next - from));
            from = next;
        }
        replyEndedInCr_ = chunk.back() == '\r';
    }
    refreshButtonsFromGrid();
}

// One line of a reply (or the start of one still arriving) into the line and block buffers,
// then the tests.
void frmAlpha::takeReplyPiece(const std::string& piece) {
    appendBounded(txt3, piece);
    appendBounded(txt5, piece);
    appendBounded(Text1, piece);
    Text1.moveCaretToEnd();

    if (contains(Text1.text(), "\r")) {
        const long p = meterLinePosition(Text1.text());
        if (p > 0 && static_cast<long>(Text1.text().size()) >= p + 6) {
            services_.meterPanel.setRawValue(mid(Text1.text(), p + 2, 5));
            Text1.setText("");
        }
    }
    if (contains(Text1.text(), crlf)) {
        parseFaultLogs();
        parseStateBlock();
        parseUserBlock();
        parseSingleLines();
    }
}

void frmAlpha::parseFaultLogs() {
    for (const char* keyword : {"SFAULT LOG", "HFAULT LOG"}) {
        const std::string& line = Text1.text();
        const long p = findIgnoringCase(line, keyword);
        if (p == 0)
            continue;
        // A log line still arriving waits for its line end (an earlier line end in the
        // buffer brought the parser here); decoding it now would show an empty log and
        // lose the line.
        const long e = text::find(line, crlf, p);
        if (e == 0)
            continue;
        services_.faultViewer.setInput(mid(line, p, e - p));
        services_.faultViewer.decode();
        services_.faultViewer.setVisible(true);
        Text1.setText("");
    }
}

// FREQUENCY, BAND, SEGMENT, TUNE and LOAD of a complete block.
void frmAlpha::decodeBlockValues(const std::string& block) {
    if (long p = text::find(block, "BAND"); p > 0) {
        flex1.setTextMatrix(row::band, 1, valueToLineEnd(block, p + 6, 3));
        HighlightBandButton();
        ShowSegmentLabels();
    }
    if (long p = text::find(block, "SEGMENT"); p > 0) {
        flex1.setTextMatrix(row::seg, 1, valueToLineEnd(block, p + 9, 2));
        HighlightSegmentButton();
    }
    if (long p = text::find(block, "TUNE"); p > 0)
        takeTuneOrLoad(valueToLineEnd(block, p + 6, 4), row::tune, 0, "Tune ");
    if (long p = text::find(block, "LOAD"); p > 0)
        takeTuneOrLoad(valueToLineEnd(block, p + 6, 4), row::load, 1, "Load ");
}

void frmAlpha::takeTuneOrLoad(const std::string& value, long gridRow, int frameIndex,
                              const char* captionWord) {
    const auto number = positionValue(value);
    if (!number)
        return;
    flex1.setTextMatrix(gridRow, 1, value);
    Frame7[static_cast<std::size_t>(frameIndex)].setCaption(
        captionWord + text::decimal(static_cast<long>(*number)));
}

void frmAlpha::parseStateBlock() {
    long p = findIgnoringCase(txt3.text(), "STATE");
    if (p == 0)
        return;
    const long q = text::find(txt3.text(), crlf + crlf, p);
    if (q == 0)
        return;
    // A STATE line left from a single-line reply ("STATE = OPERATE" after "OPER ON") must not
    // be read as the start of the block: the block starts at the last line that begins with
    // STATE before its end.
    for (long s = findIgnoringCase(txt3.text(), crlf + "STATE", p); s > 0 && s + 2 < q;
         s = findIgnoringCase(txt3.text(), crlf + "STATE", s + 2))
        p = s + 2;
    txt4.setText(mid(txt3.text(), p, q - p));
    const std::string block = txt4.text();

    if (text::left(block, 15) == "STATE = STANDBY") {
        flex1.setTextMatrix(row::oper, 1, " Standby");
        Timer5.setEnabled(false);
        sbrStatus.setPanelText("timekey", "");
    }
    if (contains(block, "STATE = OPERATE")) {
        flex1.setTextMatrix(row::oper, 1, " Operate");
        if (Timer5.enabled()) {
            Timer5.setEnabled(false);
            sbrStatus.setPanelText("timekey", "");
        }
        if (Timer6.enabled())
            Timer6.setEnabled(false);
    }
    if (contains(block, "STATE = OFF"))
        flex1.setTextMatrix(row::ac, 1, " Amplifier is OFF");
    else if (statusProvesPowerOn(block))
        flex1.setTextMatrix(row::ac, 1, " Amplifier is ON");
    if (contains(block, "MODE = LOW"))
        flex1.setTextMatrix(row::mode, 1, " Low");
    if (contains(block, "MODE = HIGH"))
        flex1.setTextMatrix(row::mode, 1, " High");
    if (const long f = text::find(block, "FREQUENCY"); f > 0) {
        const long k = text::find(block, " kHz");
        const long length = (k + 4) - (f + 11);
        if (k > 0 && length > 0)
            flex1.setTextMatrix(row::freq, 1, mid(block, f + 11, length));
    }
    decodeBlockValues(block);
    txt3.setText("");
    txt4.setText("");
    txt5.setText("");
}

void frmAlpha::parseUserBlock() {
    const std::string buffer = txt5.text();
    const long p = findIgnoringCase(buffer, "USER");
    if (p == 0 || text::find(buffer, crlf + crlf, p) == 0)
        return;
    txt6.setText(mid(buffer, p, static_cast<long>(buffer.size()) - p));
    const std::string block = txt6.text();
    if (contains(block, "FREQUENCY =")) {
        const long f = text::find(block, "FREQUENCY");
        const long k = text::find(block, " kHz");
        const long length = (k + 4) - (f + 11);
        if (f > 8 && k > 0 && length > 0)
            flex1.setTextMatrix(row::freq, 1, mid(block, f + 11, length));
    }
    decodeBlockValues(block);
    txt5.setText("");
    txt6.setText("");
    txt3.setText("");
}

void frmAlpha::parseSingleLines() {
    auto has = [this](const char* keyword) { return contains(Text1.text(), keyword); };
    // A keyword found ignoring case with a CR LF at or after it: its position, else 0.
    auto completeLine = [this](const char* keyword) -> long {
        const long p = findIgnoringCase(Text1.text(), keyword);
        return p > 0 && text::find(Text1.text(), crlf, p) > 0 ? p : 0;
    };
    auto setRow = [this](long gridRow, const char* value) {
        flex1.setTextMatrix(gridRow, 1, value);
    };

    if (has("AMPLIFIER IS ON")) {
        setRow(row::ac, " Amplifier is ON");
        StartWarmUpCountdown();
        Text1.setText("");
    }
    if (has("AMPLIFIER IS OFF")) {
        setRow(row::ac, " Amplifier is OFF");
        Text1.setText("");
    }
    if (has("AUTOTUNE DISABLED")) {
        setRow(row::autotune, " Disabled");
        Text1.setText("");
    }
    if (has("AUTOTUNE ENABLED")) {
        setRow(row::autotune, " Enabled");
        Text1.setText("");
    }
    if (has("MODE = LOW")) {
        setRow(row::mode, " Low");
        Text1.setText("");
    }
    if (has("MODE = HIGH")) {
        setRow(row::mode, " High");
        Text1.setText("");
    }
    // Only a powered amplifier warms up, stands by or operates: such a line corrects a power
    // display that missed the power-on reply.
    if (statusProvesPowerOn(Text1.text()))
        setRow(row::ac, " Amplifier is ON");
    if (has("STATE = WARMUP"))
        Text1.setText("");
    if (has("STATE = STANDBY")) {
        setRow(row::oper, " Standby");
        StopWarmUpCountdown();
        Timer6.setEnabled(true);
        Text1.setText("");
    }
    if (has("STATE = OPERATE")) {
        setRow(row::oper, " Operate");
        StopWarmUpCountdown();
        Timer6.setEnabled(false);
        Text1.setText("");
    }
    if (has("HV = ")) {
        flex1.setTextMatrix(row::hv, 1,
                            valueToLineEnd(Text1.text(), text::find(Text1.text(), "HV = ") + 4, 7));
        Text1.setText("");
    }
    if (has("IP = ")) {
        flex1.setTextMatrix(row::ip, 1,
                            valueToLineEnd(Text1.text(), text::find(Text1.text(), "IP = ") + 4, 6));
        Text1.setText("");
    }
    if (has("3 MINUTE WARM-UP")) {
        if (flex1.textMatrix(row::ac, 1) == " Amplifier is ON")
            StartWarmUpCountdown();
        Text1.setText("");
    }
    if (completeLine("FREQUENCY =") > 0) {
        const long p2 = text::find(Text1.text(), "FREQUENCY =");
        const long k = text::find(Text1.text(), " kHz");
        const long length = (k + 4) - (p2 + 11);
        if (p2 > 0 && k > 0 && length > 0)
            flex1.setTextMatrix(row::freq, 1, mid(Text1.text(), p2 + 11, length));
        Text1.setText("");
    }
    if (const long p = completeLine("BAND"); p > 0) {
        flex1.setTextMatrix(row::band, 1, valueToLineEnd(Text1.text(), p + 6, 3));
        Text1.setText("");
        HighlightBandButton();
        ShowSegmentLabels();
    }
    if (const long p = completeLine("SEGMENT"); p > 0) {
        flex1.setTextMatrix(row::seg, 1, valueToLineEnd(Text1.text(), p + 9, 2));
        Text1.setText("");
        HighlightSegmentButton();
    }
    for (const auto& [keyword, gridRow, frame, word] :
         {std::tuple{"TUNE", row::tune, 0, "Tune "}, std::tuple{"LOAD", row::load, 1, "Load "}}) {
        const long p = completeLine(keyword);
        if (p == 0)
            continue;
        txt9.setText(mid(Text1.text(), p, 11));
        const long r = text::find(txt9.text(), "\r");
        if (r - 7 <= 0)
            continue;
        const std::string value = mid(txt9.text(), 7, r - 7);
        if (!positionValue(value))
            continue;
        Text1.setText("");
        takeTuneOrLoad(value, gridRow, frame, word);
    }
}

void frmAlpha::refreshButtonsFromGrid() {
    const std::string ac = flex1.textMatrix(row::ac, 1);
    const std::string oper = flex1.textMatrix(row::oper, 1);
    const std::string mode = flex1.textMatrix(row::mode, 1);
    const std::string autotune = flex1.textMatrix(row::autotune, 1);
    auto state = [this](std::size_t caption, const char* text, std::size_t button,
                        ui::Color color) {
        StateCaptions[caption] = text;
        Command1[button].setBackColor(color);
    };
    if (ac == " Amplifier is OFF")
        state(0, " Off", 0, ui::colors::green);
    if (ac == " Amplifier is ON")
        state(1, " ON", 0, ui::colors::red);
    if (contains(oper, " Standby"))
        state(2, "STBY", 2, ui::colors::green);
    if (contains(oper, " Operate"))
        state(3, " OPR", 2, ui::colors::red);
    if (contains(mode, " Low"))
        state(4, "LO", 4, ui::colors::green);
    if (contains(mode, " High"))
        state(5, "HI", 4, ui::colors::red);
    if (contains(autotune, " Disabled"))
        state(6, "Disabled", 6, ui::colors::green);
    if (contains(autotune, " Enabled"))
        state(7, "Enabled", 6, ui::colors::red);
    RefreshStateCaptions();
}

}  // namespace korvel::controller
