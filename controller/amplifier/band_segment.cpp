// Band and segment buttons, the segment boundary labels, the tune and load buttons and the
// Auto/Man indicator, and the highlights the reply parser asks for.
#include "amplifier/segment_labels.h"
#include "shell/frm_alpha.h"
#include "text/basic_text.h"

namespace korvel::controller {

namespace {
constexpr double segmentFrameHeight = 1075;
}

void frmAlpha::setSegmentLabels(int bandIndex) {
    // When no texts come back, the captions keep their old values, but the frame height below is
    // still set; texts must hold at least as many entries as Label21.
    const auto texts = segmentBoundaryLabels(bandIndex);
    if (texts) {
        for (std::size_t i = 0; i < Label21.size(); ++i)
            Label21[i].setCaption((*texts)[i]);
    }
    Frame11.setHeight(segmentFrameHeight);
}

// The clicked band turns yellow and its segment labels show even when the port is closed; the
// 1-based "Band n" command is sent only when the port is open.
void frmAlpha::Command10_Click(int index) {
    for (auto& band : Command10)
        band.setBackColor(ui::colors::buttonFace);
    Command10[static_cast<std::size_t>(index)].setBackColor(ui::colors::yellow);
    setSegmentLabels(index);
    // A band, segment or tune/load click shows one of Command7 and Command6 and hides the other,
    // depending on which kind of command was sent.
    Command7.setVisible(true);
    Command6.setVisible(false);
    if (MSComm1.portOpen()) {
        Text2.setText("Band " + text::decimal(index + 1));
        taste();
    }
}

void frmAlpha::Command11_Click(int index) {
    if (!MSComm1.portOpen())
        return;
    Text2.setText("SEG " + text::decimal(index + 1));
    taste();
    Command7.setVisible(true);
    Command6.setVisible(false);
}

void frmAlpha::Command4_Click(int index) {
    // Index 0 to 3 picks the command word; the caller must stay in that range.
    static const char* const commands[] = {"TUNE UP", "TUNE DOWN", "LOAD UP", "LOAD DOWN"};
    if (!MSComm1.portOpen())
        return;
    Text2.setText(commands[index]);
    taste();
    Command7.setVisible(false);
    Command6.setVisible(true);
}

// Command6 and Command7 take turns: a click hides the one shown and shows the other.
void frmAlpha::Command6_Click() {
    const bool manVisible = Command6.visible();
    Command6.setVisible(!manVisible);
    Command7.setVisible(manVisible);
}

void frmAlpha::Command7_Click() {
    const bool autoVisible = Command7.visible();
    Command7.setVisible(!autoVisible);
    Command6.setVisible(autoVisible);
}

void frmAlpha::HighlightBandButton() {
    for (auto& band : Command10)
        band.setBackColor(ui::colors::buttonFace);
    // The grid holds the band 1-based: "3" gives b = 2 and lights Command10[2]; "2.5" or "10"
    // light nothing, and every button has already been cleared.
    const double b = text::numberValue(flex1.textMatrix(row::band, 1)) - 1;
    if (b >= 0 && b <= 8 && b == static_cast<int>(b))
        Command10[static_cast<std::size_t>(b)].setBackColor(ui::colors::yellow);
}

void frmAlpha::HighlightSegmentButton() {
    for (auto& segment : Command11)
        segment.setBackColor(ui::colors::buttonFace);
    const double s = text::numberValue(flex1.textMatrix(row::seg, 1)) - 1;
    // Segments 1 to 5 map to Command11[0] to [4] in the same way.
    if (s >= 0 && s <= 4 && s == static_cast<int>(s))
        Command11[static_cast<std::size_t>(s)].setBackColor(ui::colors::yellow);
}

void frmAlpha::ShowSegmentLabels() {
    const double b = text::numberValue(flex1.textMatrix(row::band, 1)) - 1;
    // A band value that is not whole or not in range passes -1, and setSegmentLabels still sets
    // the frame height.
    setSegmentLabels(b >= 0 && b <= 8 && b == static_cast<int>(b) ? static_cast<int>(b) : -1);
}

}  // namespace korvel::controller
