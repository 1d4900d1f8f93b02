#include "protocols/transceiver_port.h"

#include "protocols/civ_decoder.h"
#include "protocols/civ_frames.h"
#include "protocols/operating_mode.h"
#include "protocols/reply_framer.h"
#include "protocols/text_replies.h"
#include "protocols/vfo_display.h"
#include "text/basic_text.h"

namespace dovrel {

namespace colors = korvel::ui::colors;

TransceiverPort::TransceiverPort(korvel::SerialPort& MSComm2, korvel::Clock& clock,
                                 korvel::Messages& messages, korvel::ui::StatusBar& stbr1,
                                 FrequencyPanel& panel, const std::string& modeCode)
    : Timer2(clock, 500, [this] { timer2Tick(); }),
      Timer5(clock, 200, [this] { timer5Tick(); }),
      MSComm2_(MSComm2),
      clock_(clock),
      messages_(messages),
      stbr1_(stbr1),
      panel_(panel),
      modeCode_(modeCode) {
    Label1.setCaption("Timer");
    MSComm2_.onReceive = [this] { receive(); };
    // The device went away: the port is closed already and waits for the device; the status
    // bar and the log say so, once, and the port opens again when the device is back.
    MSComm2_.onFailure = [this](const std::string& description) {
        messages_.log(description + "; waiting for the " + MSComm2_.lineWord() + " to return");
        showPortState();
        stbr1_.setPanelText("Settings2",
                            "Comm TRX: " + MSComm2_.lineWord() + " gone, waiting for it");
        Text1.setText("");
    };
    MSComm2_.onStillAway = [this](const std::string& description, bool present) {
        messages_.log(description + "; still waiting for the " + MSComm2_.lineWord());
        stbr1_.setPanelText("Settings2",
                            "Comm TRX: " + MSComm2_.lineWord() +
                                (present ? " not ready, retrying" : " gone, waiting for it"));
    };
    // The port has opened the returned device itself: the rest follows as after an open.
    MSComm2_.onDeviceBack = [this] {
        messages_.log("The radio's " + MSComm2_.lineWord() + " is back; port " +
                      std::to_string(MSComm2_.commPort()) + " is open again");
        showPortChange();
    };
    MSComm2_.watchOn(&clock_);
}

TransceiverPort::~TransceiverPort() {
    MSComm2_.watchOn(nullptr);
    MSComm2_.onReceive = nullptr;
    MSComm2_.onFailure = nullptr;
    MSComm2_.onStillAway = nullptr;
    MSComm2_.onDeviceBack = nullptr;
}

void TransceiverPort::pollSent() {
    const std::int64_t now = clock_.nowMs();
    if (lastAnswerMs_ < 0) {
        lastAnswerMs_ = now;
        return;
    }
    if (!silenceReported_ && now - lastAnswerMs_ >= silenceMs) {
        silenceReported_ = true;
        stbr1_.setPanelText("Settings2", "Comm TRX: no answer from the radio");
        messages_.log("The radio has not answered for " + std::to_string(silenceMs / 1000) + " s");
    }
}

void TransceiverPort::answerArrived() {
    lastAnswerMs_ = clock_.nowMs();
    if (!silenceReported_)
        return;
    silenceReported_ = false;
    showPortSettings();
    messages_.log("The radio answers again");
}

void TransceiverPort::openPort2() {
    if (auto failure = MSComm2_.setPortOpen(!MSComm2_.portOpen()))
        messages_.show(*failure, "Dovrel", korvel::style::exclamation);
    showPortChange();
}

void TransceiverPort::showPortChange() {
    lastAnswerMs_ = -1;
    silenceReported_ = false;
    if (MSComm2_.portOpen()) {
        for (auto& unit : panel_.Label8)
            unit.setCaption("Hz");
        panel_.Digital1.setText(std::string(10, ' '));
        panel_.Digital2.setText(std::string(10, ' '));
        showPortSettings();
    }
    showPortState();
    Text1.setText("");
}

void TransceiverPort::showPortSettings() {
    stbr1_.setPanelText("Settings2", "Comm TRX, Port: " + std::to_string(MSComm2_.commPort()) +
                                         " : " + MSComm2_.settings());
}

void TransceiverPort::showPortState() {
    stbr1_.setPanelText("PortIndication", MSComm2_.portOpen() ? "open" : "closed");
}

void TransceiverPort::taste1() {
    if (MSComm2_.portOpen())
        MSComm2_.output(Text6.text());
    Text6.setText("");
}

void TransceiverPort::sendPoll() {
    if (!MSComm2_.portOpen())
        return;
    pollSent();
    Text6.setText(pollCommand);
    taste1();
}

void TransceiverPort::timer2Tick() {
    if (pollingActive != 1)
        return;
    if (!pollPhase) {
        if (MSComm2_.portOpen()) {
            Label1.setBackColor(colors::red);
            sendPoll();
        }
    } else if (MSComm2_.portOpen()) {
        Label1.setBackColor(colors::buttonFace);
    }
    pollPhase = !pollPhase;
}

void TransceiverPort::timer5Tick() {
    // A fresh trace for every request: what is left of the last answer is thrown away.
    Text8.setText("");
    const civ::RadioTexts* radio = civ::radioOfMode(mode::number(modeCode_));
    if (radio && MSComm2_.portOpen()) {
        pollSent();
        MSComm2_.output(civ::requestFrame(radio->address));
    }
}

void TransceiverPort::receive() {
    if (MSComm2_.portOpen() && MSComm2_.inBufferCount() > 0)
        answerArrived();
    if (mode::isCiv(mode::number(modeCode_)))
        receiveCiv();
    else
        receiveText();
}

void TransceiverPort::receiveCiv() {
    const bool polled = mode::isPolledCiv(mode::number(modeCode_));
    if (MSComm2_.portOpen()) {
        if (polled)
            Label1.setCaption(korvel::text::decimal(MSComm2_.inBufferCount()));
        std::string trace = Text8.text();
        civ::appendToTrace(trace, MSComm2_.input());
        Text8.setText(std::move(trace));
        Text8.setSelStart(static_cast<long>(Text8.text().size()));
    }
    if (polled)
        decodePolledTrace();
    else
        decodeListeningTrace();
}

void TransceiverPort::decodePolledTrace() {
    const civ::RadioTexts* radio = civ::radioOfMode(mode::number(modeCode_));
    if (!radio)
        return;
    // The trace stays: the next request clears it.
    if (auto decoded = civ::decodePolled(Text8.text(), *radio)) {
        Text1.setText(std::move(decoded->copy));
        Text7.setText(std::move(decoded->data));
        if (decoded->digits)
            showDecoded(*decoded->digits);
    }
}

void TransceiverPort::decodeListeningTrace() {
    const int m = mode::number(modeCode_);
    const civ::RadioTexts* radio = civ::radioOfMode(m);
    if (!radio)
        return;
    if (m == mode::dx4WinIcom7800)
        Text9.setText(korvel::text::decimal(static_cast<long long>(Text8.text().size())));
    auto decoded = civ::decodeListening(Text8.text(), *radio);
    if (!decoded)
        return;
    Text1.setText(std::move(decoded->copy));
    Text7.setText(std::move(decoded->data));
    // The logger's next request starts a fresh trace.
    Text8.setText("");
    if (decoded->digits)
        showDecoded(*decoded->digits);
}

void TransceiverPort::showDecoded(const std::string& civDigits) {
    Text2.setText(civDigits);
    showIcomFrequency(panel_, fields, civDigits);
}

void TransceiverPort::receiveText() {
    const std::string chunk = MSComm2_.input();
    if (chunk.empty())
        return;
    std::string buffer = Text1.text();
    frameReplies(buffer, chunk, [&](const std::string& reply) {
        Text1.setText("");
        dispatch(reply);
    });
    Text1.setText(std::move(buffer));
}

void TransceiverPort::dispatch(const std::string& reply) {
    Text7.setText(reply);
    const int m = mode::number(modeCode_);
    if (mode::isKenwoodFamily(m))
        parseKenwoodReply();
    else if (mode::isYaesuFamily(m))
        parseYaesuReply();
    else if (m == mode::antennaCommands)
        parseAntennaCommand();
    // Modes 0 and 3: the reply is framed and dropped.
}

void TransceiverPort::parseKenwoodReply() {
    const auto found = readKenwoodReply(Text7.text(), fields);
    if (found.information) {
        Text4.setText(fields.vfoCode);
        Text5.setText(fields.splitCode);
        Text2.setText(fields.ifKhz);
    }
    if (found.vfoA)
        Text3.setText(fields.vfoAKhz);
    if (found.vfoB)
        Text3.setText(fields.vfoBKhz);
    Text7.setText("");
    showKenwoodVfo(panel_, fields);
}

void TransceiverPort::parseYaesuReply() {
    const auto found = readYaesuReply(Text7.text(), fields);
    if (found.transmitVfo) {
        Text4.setText(fields.vfoCode);
        Text5.setText(fields.splitCode);
    }
    if (found.information)
        Text2.setText(fields.ifKhz);
    if (found.vfoB)
        Text3.setText(fields.vfoBKhz);
    Text7.setText("");
    showYaesuVfo(panel_, fields, mode::number(modeCode_) == mode::ucxLog);
}

void TransceiverPort::parseAntennaCommand() {
    if (readAntennaCommand(Text7.text(), fields).vfoA) {
        Text2.setText(fields.vfoAKhz);
        Text3.setText(fields.vfoAKhz);
    }
    showAntennaCommand(panel_, fields);
}

void TransceiverPort::stopTextPoll() {
    Timer2.setEnabled(false);
    pollingActive = 0;
    Label1.setBackColor(colors::buttonFace);
}

void TransceiverPort::applyMode() {
    const int m = mode::number(modeCode_);
    // Only modes 2 and 5 poll: a mode chosen after them never writes their poll onto a
    // logger's line or a CI-V bus.
    if (m != mode::kenwood && m != mode::ft2000)
        stopTextPoll();
    switch (m) {
        case mode::none:
            Label1.setVisible(false);
            break;
        case mode::dx4WinKenwood:
        case mode::dx4WinFt2000:
            Label1.setVisible(false);
            openPort2();
            break;
        case mode::kenwood:
        case mode::ft2000:
            pollCommand = m == mode::kenwood ? "IF;FA;FB;" : "IF;FA;FB;FT;";
            Timer2.setEnabled(true);
            pollingActive = 1;
            Label1.setVisible(true);
            openPort2();
            break;
        case mode::icom7000:
        case mode::icom7800:
            openPort2();
            Timer5.setEnabled(true);
            break;
        case mode::dx4WinIcom7000:
        case mode::dx4WinIcom7800:
        case mode::antennaCommands:
            openPort2();
            break;
        case mode::trxManager:
            // The port is not used; the window puts the TRX Manager mode into effect.
            break;
        default:  // mode 10 and anything out of range: nothing on the port
            break;
    }
}

}  // namespace dovrel
