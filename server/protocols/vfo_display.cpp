/*
 * Writes the frequency panel from the reading fields, using the backgrounds of lbl1 and lbl2 as
 * shared state: yellow marks the transmitting VFO, red marks memory mode. Each show function sets
 * those colours, captions and display texts as its radio's codes allow. The Kenwood and Yaesu
 * functions then call the local publish, which derives lbl6 and the display colours only from
 * those label colours. A reply whose codes fit no case therefore leaves the earlier state in place
 * and publishes it again.
 */
#include "protocols/vfo_display.h"

#include "text/basic_text.h"

namespace dovrel {

using korvel::link::ItemLabel;
namespace colors = korvel::ui::colors;

namespace {

std::string published(const std::string& khz) {
    return khz.empty() ? "0" : khz;
}

// The label update rule: written only on a real change, an empty text as "0".
void update(ItemLabel& label, const std::string& khz) {
    if (khz != label.caption())
        label.setCaption(published(khz));
}

enum class Tx { A, B };

// Marks the transmitting VFO: its label yellow, the other's the window colour, captions.
void markTransmit(FrequencyPanel& panel, Tx tx) {
    ItemLabel& yellow = tx == Tx::A ? panel.lbl1 : panel.lbl2;
    ItemLabel& other = tx == Tx::A ? panel.lbl2 : panel.lbl1;
    yellow.setBackColor(colors::yellow);
    other.setBackColor(colors::windowBackground);
    const char* caption = tx == Tx::A ? "TX VFO: A" : "TX VFO: B";
    panel.frm1.setCaption(caption);
    panel.frm3.setCaption(caption);
    panel.lbl3.setCaption(tx == Tx::A ? "A" : "");
    panel.lbl4.setCaption(tx == Tx::A ? "" : "B");
}

void showDisplays(FrequencyPanel& panel, const std::string& first, const std::string& second) {
    panel.Digital1.setText(rightAligned(first, 10));
    panel.Digital2.setText(rightAligned(second, 10));
}

// The publish step: the yellow label's frequency becomes the transmit frequency; in memory
// mode (red labels) the transmit frequency is "0" and the displays turn neutral.
void publish(FrequencyPanel& panel) {
    // If neither label is yellow or red, lbl6 and the display colours keep their previous values.
    if (panel.lbl1.backColor() == colors::yellow) {
        panel.lbl6.setCaption(panel.lbl1.caption());
        panel.Digital1.setForeColor(colors::orange);
        panel.Digital2.setForeColor(colors::green);
    }
    if (panel.lbl2.backColor() == colors::yellow) {
        panel.lbl6.setCaption(panel.lbl2.caption());
        panel.Digital2.setForeColor(colors::orange);
        panel.Digital1.setForeColor(colors::green);
    }
    // The red check runs after the yellow ones, so memory mode overrides any transmit mark: lbl6
    // becomes "0" and both displays the button face colour.
    for (ItemLabel* label : {&panel.lbl1, &panel.lbl2}) {
        if (label->backColor() != colors::red)
            continue;
        panel.lbl6.setCaption("0");
        panel.Digital1.setForeColor(colors::buttonFace);
        panel.Digital2.setForeColor(colors::buttonFace);
    }
}

}  // namespace

std::string rightAligned(const std::string& text, long width) {
    // Padding with width spaces and keeping the rightmost width characters right-aligns a shorter
    // text; a longer one loses its leftmost characters. "7.050.000" in 10 becomes " 7.050.000".
    return korvel::text::right(std::string(static_cast<std::size_t>(width), ' ') + text, width);
}

void showKenwoodVfo(FrequencyPanel& panel, const ReadingFields& f) {
    // Both labels turn red here, so the publish below sets lbl6 to "0".
    if (f.vfoCode == "2") {
        for (ItemLabel* label : {&panel.lbl1, &panel.lbl2})
            label->setBackColor(colors::red);
        panel.frm1.setCaption("Memory");
        panel.frm3.setCaption("Memory");
        panel.lbl3.setCaption("M");
        panel.lbl4.setCaption("M");
        publish(panel);
        return;
    }
    const bool receiveA = f.vfoCode == "0";
    const bool receiveB = f.vfoCode == "1";
    const bool split = f.splitCode == "1";
    // Codes other than 0 and 1 change nothing and only publish the colours already set again.
    if ((!receiveA && !receiveB) || (!split && f.splitCode != "0")) {
        publish(panel);
        return;
    }
    // The IF reply carries the receiving VFO's frequency; FA or FB fills the other display.
    markTransmit(panel, receiveA != split ? Tx::A : Tx::B);
    if (receiveA) {
        showDisplays(panel, f.ifFreqDotted, f.vfoBFreqDotted);
        update(panel.lbl1, f.ifKhz);
        update(panel.lbl2, f.vfoBKhz);
    } else {
        showDisplays(panel, f.vfoAFreqDotted, f.ifFreqDotted);
        update(panel.lbl1, f.vfoAKhz);
        update(panel.lbl2, f.ifKhz);
    }
    publish(panel);
}

void showYaesuVfo(FrequencyPanel& panel, const ReadingFields& f, bool ucxLog) {
    // VFO A is marked first in mode 10; the code check below still overrides it when the codes
    // match one of its cases.
    if (ucxLog) {
        markTransmit(panel, Tx::A);
        showDisplays(panel, f.ifFreqDotted, f.ifFreqDotted);
        panel.lbl2.setCaption(published(f.vfoBKhz));
        panel.lbl1.setCaption(published(f.ifKhz));
    }
    // Only these two code pairs change the panel: vfo 0 with split 0 leaves it as it was, apart
    // from what the ucxLog branch wrote.
    const bool transmitB = f.splitCode == "1" && f.vfoCode == "0";
    const bool transmitA = f.vfoCode == "1" && f.splitCode == "0";
    if (transmitB || transmitA) {
        markTransmit(panel, transmitB ? Tx::B : Tx::A);
        showDisplays(panel, f.ifFreqDotted, f.vfoBFreqDotted);
        panel.lbl1.setCaption(published(f.ifKhz));
        panel.lbl2.setCaption(published(f.vfoBKhz));
    }
    publish(panel);
}

void showAntennaCommand(FrequencyPanel& panel, const ReadingFields& f) {
    // Only Digital1's colour is set; the label backgrounds and Digital2's colour stay as before,
    // and lbl1, lbl2 and lbl6 all carry the same kHz text.
    panel.Digital1.setForeColor(colors::orange);
    showDisplays(panel, f.vfoAFreqDotted, f.vfoAFreqDotted);
    panel.lbl2.setCaption(published(f.vfoAKhz));
    panel.lbl1.setCaption(published(f.vfoAKhz));
    panel.lbl6.setCaption(published(f.vfoAKhz));
}

void showIcomFrequency(FrequencyPanel& panel, ReadingFields& f, const std::string& civDigits) {
    using korvel::text::left;
    using korvel::text::mid;
    f.vfoCode = "0";
    f.splitCode = "0";
    f.vfoBFreqDotted = "0";
    // Example: civDigits "0014195000" gives hz "014195000", khz "014195" and the displays
    // "014.195.000", exactly eleven characters.
    const std::string hz = mid(civDigits, 2, 9);  // without the 1 GHz digit
    const std::string khz = left(hz, 6);
    f.ifKhz = khz;
    f.vfoBKhz = khz;
    markTransmit(panel, Tx::A);
    const std::string shown = mid(hz, 1, 3) + "." + mid(hz, 4, 3) + "." + mid(hz, 7, 3);
    panel.Digital1.setText(rightAligned(shown, 11));
    panel.Digital2.setText(rightAligned(shown, 11));
    panel.placeUnitLabels();
    update(panel.lbl1, khz);
    update(panel.lbl2, khz);
    // lbl6 copies lbl1 after update, so it carries the published form; the local publish is not
    // called, so the display colours stay unchanged.
    panel.lbl6.setCaption(panel.lbl1.caption());
}

}  // namespace dovrel
