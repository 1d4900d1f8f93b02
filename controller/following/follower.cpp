#include "following/follower.h"

#include "text/basic_text.h"

namespace korvel::controller {

Follower::Follower(Clock& clock, AmplifierLine& amplifier, FollowingControls controls)
    : amplifier_(amplifier), c_(controls), hold_(clock, holdMs, [this] { holdEnded(); }) {}

void Follower::lbl4_Change() {
    if (!amplifier_.portOpen())
        return;
    // No frequency (a text of 1000 kHz or less among them) starts nothing.
    const auto kilohertz = server_.kilohertz(c_.lbl4.caption());
    if (!kilohertz)
        return;
    // The caption with its last digit replaced by 0.
    const std::int32_t step = *kilohertz / 10 * 10;
    if (step == c_.lastFollowedFrequency)
        return;
    if (!manualSource() && c_.Command7.visible()) {
        // The go link may not be open yet (the links are opening), or a cycle is running: the
        // server's go item is 7 already and "11" changes nothing. The cycle for this step then
        // runs as soon as it can, so the amplifier never stays on a step it was not given.
        const bool cycleCannotStart = !c_.Label3Link.isOpen() || c_.Timer3.enabled();
        SendLinkCommandStart();
        goOwed_ = cycleCannotStart;
    }
    c_.lbl5.setCaption(text::decimal(step));
    c_.lastFollowedFrequency = step;
}

void Follower::Label12_Change(const std::string& goValue) {
    if (text::numberValue(goValue) != 7)
        return;
    c_.Command2.setBackColor(ui::colors::yellow);
    FollowFrequencyNow();
}

void Follower::SendLinkCommandStart() {
    c_.Label3Link.linkExecute("11");  // no server: nothing happens, no cycle starts
}

void Follower::SendLinkCommandEnd() {
    c_.Label3Link.linkExecute("10");
    c_.Command2.setBackColor(ui::colors::green);
}

void Follower::FollowFrequencyNow() {
    c_.Timer3.setEnabled(true);
    if (c_.Command7.visible())
        sendFrequency(server_, c_.lbl4.caption());
}

void Follower::Timer3_Timer() {
    if (toggle3_) {
        SendLinkCommandEnd();
        c_.Timer3.setEnabled(false);
        serverLinked();
    }
    toggle3_ = !toggle3_;
}

void Follower::serverLinked() {
    if (!goOwed_)
        return;
    goOwed_ = false;
    if (amplifier_.portOpen() && !manualSource() && c_.Command7.visible())
        SendLinkCommandStart();
}

void Follower::Command2_Click() {
    c_.Command2.setBackColor(ui::colors::yellow);
    SendLinkCommandStart();
}

// Every other status-poll tick: hand the transceiver frequency to the amplifier when the
// server follows it automatically and the amplifier runs on its stored settings.
void Follower::frequencyStep() {
    if (c_.DovrelTRX == 1 && c_.Command7.visible())
        sendFrequency(server_, c_.lbl4.caption());
}

void Follower::forget() {
    goOwed_ = false;
    pending_.reset();  // a frequency held back belongs to the old source
}

void Follower::sendFrequency(const FrequencySource& source, const std::string& text, int lines) {
    if (!source.kilohertz(text))
        return;
    Pending frequency{text, lines};
    if (hold_.enabled()) {
        pending_ = std::move(frequency);  // the newest wins
        return;
    }
    send(frequency);
}

void Follower::send(const Pending& frequency) {
    for (int i = 0; i < frequency.lines; ++i)
        amplifier_.sendCommand("freq " + frequency.text);
    hold_.setEnabled(true);
}

void Follower::holdEnded() {
    hold_.setEnabled(false);
    if (!pending_)
        return;
    const Pending frequency = std::move(*pending_);
    pending_.reset();
    // The amplifier may have been put on manual settings meanwhile.
    if (c_.Command7.visible())
        send(frequency);
}

}  // namespace korvel::controller
