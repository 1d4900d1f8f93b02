// Form1's rig: selecting rig 1 or 2, showing its status, and turning its frequencies and mode
// into the displays, the mode text and the published items.
#include "engine/rig_poller.h"
#include "shell/form1.h"
#include "shell/frequency_text.h"
#include "text/basic_text.h"

namespace korvel::omnibridge {

namespace {
constexpr std::size_t displayWidth = 10;
}

void Form1::SelectRig(int rigNumber) {
    if (!engineHeld_ || (rigNumber != 1 && rigNumber != 2))
        return;
    selectedRig_ = rigNumber;
    rigHeld_ = true;
    s_.engine.selectRig(rigNumber);
    ShowRigStatus();
    UpdateRigParams();
}

void Form1::ShowRigStatus() {
    if (!rigHeld_)
        return;
    const std::string text = s_.engine.rig(selectedRig_).statusText;
    Label8[1].setCaption(text);
    // A split that cannot be read safely is said once: on the status line, with its reason
    // beside it, and in the log.
    const bool splitUnread = text == status::splitNotReadable;
    Label8[1].setToolTip(splitUnread ? status::splitNotReadableWhy : "");
    if (splitUnread && !splitUnreadSaid_)
        s_.messages.log(std::string("Rig ") + std::to_string(selectedRig_) + ": " +
                        status::splitNotReadableWhy);
    splitUnreadSaid_ = splitUnread;
}

void Form1::UpdateRigParams() {
    if (!rigHeld_)
        return;
    const RigReading reading = s_.engine.rig(selectedRig_);
    const FrequencyText rx = frequencyText(reading.rxHz);
    const FrequencyText tx = frequencyText(reading.txHz);
    // Below 1 kHz the receive frequency is no frequency: the receive items keep theirs.
    if (text::numberValue(rx.kilohertz) != 0) {
        lbl1.setCaption(rx.kilohertz);
        Digital1.setText(lastCharacters(rx.display, displayWidth));
    }
    lbl2.setCaption(tx.kilohertz);
    const bool noTransmitFrequency = text::numberValue(lbl2.caption()) == 0;
    lbl6.setCaption(noTransmitFrequency ? rx.kilohertz : tx.kilohertz);
    Digital2.setText(lastCharacters(noTransmitFrequency ? rx.display : tx.display, displayWidth));
    Digital2.setForeColor(ui::colors::orange);
    Label6.setCaption(modeText(reading.mode));
}

}  // namespace korvel::omnibridge
