/*
 * Runs the TRX Manager mode as a chain of deferred link requests driven by Timer1. Each tick sets
 * busy_ and requests SelectorA, SelectorB and FlagC one after another. Each answer lands in its
 * bound text box (the port's Text4 and Text5, flagC here) before the next request goes out.
 * stateRead takes the first matching row and requests both frequencies; frequenciesRead writes the
 * fields and colours through show, and publish derives the kHz texts and transmit captions from
 * them. Every way out of the chain passes through end, which clears busy_ so the next tick can
 * start.
 */
#include "protocols/trx_manager.h"

#include <charconv>

#include "protocols/operating_mode.h"
#include "protocols/vfo_display.h"
#include "text/basic_text.h"

namespace dovrel {

namespace colors = korvel::ui::colors;
namespace text = korvel::text;
using korvel::link::ClientLink;

namespace {

// A row whose flag C holds this value accepts every flag value, as matches tests it.
constexpr int any = -1;
// Exclusive upper bound for readMegahertz: 100000 itself is rejected.
constexpr double megahertzLimit = 100000;

bool matches(int wanted, int value) {
    return wanted == any || wanted == value;
}

// The "0.000" text without its point: 14.195 gives 14195, 7.050 gives 7050.
std::string withoutPoint(const std::string& khz) {
    // The position counts from 1, so left up to point - 1 and mid from point + 1 drop exactly the
    // point; publish calls this only after checking that the text contains one.
    const long point = text::find(khz, ".");
    const std::string digits = text::left(khz, point - 1) + text::mid(khz, point + 1);
    return digits.empty() ? "0" : digits;
}

// The rows of the state: selector A, selector B and flag C (any: every value), whether
// Frequency2 goes to VFO A's display (and Frequency1 to VFO B's), and whether VFO B
// transmits. The transmitting VFO's display is orange, its frequency box and item label
// yellow; the other's green and the window colour. The rows with selector A 0 and selector B
// 1 or 2 mark the item label as well, so that lbl6 follows the transmitting display there too.
struct Row {
    int a, b, c;
    bool swapped, transmitB;
};
// Rows are tried in order and the first match wins; with selector A 1 the flag must be 0 or 1, so
// 1, 1, 2 matches no row. Example: 1, 1, 0 swaps the frequencies and leaves VFO A transmitting,
// while 0, 1 with any flag makes VFO B transmit.
constexpr Row rows[] = {
    {0, 0, any, false, false}, {0, 1, any, false, true}, {0, 2, any, false, false},
    {1, 0, 0, false, true},    {1, 1, 1, false, true},   {1, 1, 0, true, false},
    {1, 0, 1, true, false},    {1, 2, 0, false, true},   {1, 2, 1, false, true},
};

}  // namespace

TrxManager::TrxManager(korvel::Clock& clock, korvel::link::Transport& link, FrequencyPanel& panel,
                       TransceiverPort& port, korvel::ui::StatusBar& stbr1,
                       const std::string& modeCode)
    : Timer1(clock, 1000, [this] { showTrxManagerState(); }),
      panel_(panel),
      port_(port),
      stbr1_(stbr1),
      modeCode_(modeCode),
      selectorA_(link, port.Text4),
      selectorB_(link, port.Text5),
      flagC_(link, flagC),
      frequency1_(link, frequency1),
      frequency2_(link, frequency2) {
    // Each link is bound to a text box at construction, so stateRead and frequenciesRead read an
    // answer back from that box, not from the callback.
    const std::pair<ClientLink*, const char*> items[] = {{&selectorA_, "SelectorA"},
                                                         {&selectorB_, "SelectorB"},
                                                         {&flagC_, "FlagC"},
                                                         {&frequency1_, "Frequency1"},
                                                         {&frequency2_, "Frequency2"}};
    for (const auto& [item, name] : items) {
        item->setLinkTopic(topic);
        item->setLinkItem(name);
    }
}

void TrxManager::activate() {
    active_ = true;
    Timer1.setInterval(1000);
    Timer1.setEnabled(true);
    // The unit labels switch to MHz and sit 2000 units right of Digital1's left edge, matching the
    // six-decimal MHz text that show writes.
    for (auto& unit : panel_.Label8) {
        unit.setCaption("MHz");
        unit.setLeft(panel_.Digital1.left() + 2000);
    }
    stbr1_.setPanelText("Settings2", activeText);
}

void TrxManager::stop() {
    Timer1.setEnabled(false);
    for (ClientLink* item : {&selectorA_, &selectorB_, &flagC_, &frequency1_, &frequency2_})
        item->setLinkMode(korvel::link::mode::none);  // an answer still on its way is not wanted
    // Clearing busy_ here lets the first tick after a later activation start a fresh chain even if
    // this one was cut off midway.
    busy_ = false;
    // The unit labels are restored only if activate ran, so stopping a mode that was never active
    // leaves them as they are.
    if (!active_)
        return;
    active_ = false;
    for (auto& unit : panel_.Label8)
        unit.setCaption("Hz");
    panel_.placeUnitLabels();
}

// One request of the item, answered later; nothing is followed.
void TrxManager::read(ClientLink& item, Then then) {
    // On failure the tick ends with noAnswerText, the rest of the chain is never requested, and
    // the next tick starts again from SelectorA.
    item.requestLater([this, then = std::move(then)](const korvel::link::Failure& failure) {
        if (failure) {
            fail(noAnswerText);
            end();
            return;
        }
        then();
    });
}

void TrxManager::fail(const char* status) {
    stbr1_.setPanelText("Settings2", status);
}

void TrxManager::end() {
    busy_ = false;
}

void TrxManager::showTrxManagerState() {
    // The mode is checked on every tick, so a tick after another mode was chosen does nothing;
    // busy_ skips the tick while the previous chain still waits for an answer.
    if (mode::number(modeCode_) != mode::trxManager || busy_)
        return;
    busy_ = true;
    // Each read is issued only from the previous one's callback, so the three requests run in
    // sequence, never at once.
    read(selectorA_,
         [this] { read(selectorB_, [this] { read(flagC_, [this] { stateRead(); }); }); });
}

void TrxManager::stateRead() {
    // Any text that is not a 16-bit integer ends the tick with badStateText.
    const auto a = text::toInt16(port_.Text4.text());
    const auto b = text::toInt16(port_.Text5.text());
    const auto c = text::toInt16(flagC.text());
    if (!a || !b || !c) {
        fail(badStateText);
        return end();
    }
    for (const auto& row : rows) {
        if (row.a != *a || row.b != *b || !matches(row.c, *c))
            continue;
        // The flags are copied into the callbacks; the loop returns at once, and frequenciesRead
        // receives them once both frequencies have answered.
        const bool swapped = row.swapped, transmitB = row.transmitB;
        read(frequency1_, [this, swapped, transmitB] {
            read(frequency2_, [this, swapped, transmitB] { frequenciesRead(swapped, transmitB); });
        });
        return;
    }
    // A combination that is no row changes nothing shown; what was shown is published again.
    stbr1_.setPanelText("Settings2", activeText);
    // Republishing uses the kHz texts still in the reading fields and the label colours from the
    // last matched row.
    publish();
    end();
}

void TrxManager::frequenciesRead(bool swapped, bool transmitB) {
    const auto first = readMegahertz(frequency1.text());
    const auto second = readMegahertz(frequency2.text());
    if (!first || !second) {
        fail(badStateText);
        return end();
    }
    // With swapped set, Frequency2 goes to VFO A: Frequency1 7.05 and Frequency2 14.195 show VFO A
    // at 14.195 and VFO B at 7.05.
    show(swapped ? *second : *first, swapped ? *first : *second, transmitB);
    stbr1_.setPanelText("Settings2", activeText);
    publish();
    end();
}

void TrxManager::show(double vfoA, double vfoB, bool b) {
    ReadingFields& f = port_.fields;
    // The MHz value with three decimals becomes the kHz text once publish removes its point:
    // 14.195 MHz is stored as "14.195" and published as "14195".
    f.vfoAKhz = text::formatNumber(vfoA, "0.000");
    f.vfoBKhz = text::formatNumber(vfoB, "0.000");
    // Six decimals right-aligned in nine characters: 7.05 becomes " 7.050000", 14.195 fills all
    // nine as "14.195000".
    panel_.Digital1.setText(rightAligned(text::formatNumber(vfoA, "0.000000"), 9));
    panel_.Digital2.setText(rightAligned(text::formatNumber(vfoB, "0.000000"), 9));

    // Orange and yellow mark the transmitting VFO; publish reads lbl1's and lbl2's yellow back to
    // choose the captions.
    panel_.Digital1.setForeColor(b ? colors::green : colors::orange);
    panel_.Digital2.setForeColor(b ? colors::orange : colors::green);
    port_.Text2.setBackColor(b ? colors::windowBackground : colors::yellow);
    port_.Text3.setBackColor(b ? colors::yellow : colors::windowBackground);
    panel_.lbl1.setBackColor(b ? colors::windowBackground : colors::yellow);
    panel_.lbl2.setBackColor(b ? colors::yellow : colors::windowBackground);
}

void TrxManager::publish() {
    const std::string& a = port_.fields.vfoAKhz;
    const std::string& b = port_.fields.vfoBKhz;
    if (!text::contains(a, ".") || !text::contains(b, "."))
        return;  // no row has matched since the mode began
    const std::string khzA = withoutPoint(a);
    const std::string khzB = withoutPoint(b);
    port_.Text2.setText(khzA);
    panel_.lbl1.setCaption(khzA);
    port_.Text3.setText(khzB);
    panel_.lbl2.setCaption(khzB);
    // If neither label is yellow, only the frequency texts are written and the captions stay as
    // they were.
    const bool transmitA = panel_.lbl1.backColor() == colors::yellow;
    if (!transmitA && panel_.lbl2.backColor() != colors::yellow)
        return;
    const char* caption = transmitA ? "TX: VFO A" : "TX: VFO B";
    panel_.frm1.setCaption(caption);
    panel_.frm3.setCaption(caption);
    panel_.lbl3.setCaption(transmitA ? "A" : "");
    panel_.lbl4.setCaption(transmitA ? "" : "B");
    // lbl6 gets the same point-free kHz text as the transmitting VFO's label.
    panel_.lbl6.setCaption(transmitA ? khzA : khzB);
}

std::optional<double> readMegahertz(const std::string& value) {
    const std::string number = text::trim(value);
    const long point = text::find(number, ".");
    // A find result of 0 means no point, so the text is taken whole; otherwise only the text
    // around the first point is joined, so a second point fails the digit check below.
    const std::string digits =
        point == 0 ? number : text::left(number, point - 1) + text::mid(number, point + 1);
    // This rejects signs, inner blanks, a second point and empty text: "-7.05" and "1.2.3" give
    // nothing, while " 14.195 " passes after the trim.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    double megahertz = 0;
    // from_chars ignores the locale, so "." is the decimal point everywhere, and the whole trimmed
    // text must be consumed.
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(),
                                              megahertz, std::chars_format::fixed);
    // 99999.999 passes; 100000 and above give nothing.
    if (error != std::errc() || end != number.data() + number.size() ||
        !(megahertz < megahertzLimit))
        return std::nullopt;
    return megahertz;
}

}  // namespace dovrel
