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
        const auto radio = radioAddress();
        if (radio && radioRefuses_) {
            const std::string at = civ::addressText(*radio);
            stbr1_.setPanelText("Settings2", "Comm TRX: the radio at " + at + "h refuses (FAh)");
            messages_.log("The radio at CI-V address " + at +
                          "h has refused every request for its frequency (FAh) for " +
                          std::to_string(silenceMs / 1000) + " s");
            return;
        }
        if (radio && otherRadio_) {
            // A radio is there, at another address: the operator's fix is one setting away.
            const std::string at = civ::addressText(*radio), other = civ::addressText(*otherRadio_);
            stbr1_.setPanelText("Settings2", "Comm TRX: no answer at " + at +
                                                 "h, a radio sends from " + other + "h");
            messages_.log("The radio at CI-V address " + at + "h has not answered for " +
                          std::to_string(silenceMs / 1000) +
                          " s; a radio sends its frequency from " + other +
                          "h: set that CI-V address in the port dialog");
            return;
        }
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
        portOpened();
    }
    showPortState();
    Text1.setText("");
}

void TransceiverPort::portOpened() {
    framer_.reset();
    otherRadio_.reset();
    radioRefuses_ = false;
    if (radioReports_)
        sendReportsCommand(true);
}

void TransceiverPort::setRadioReports(bool on) {
    if (on == radioReports_)
        return;
    radioReports_ = on;
    sendReportsCommand(on);
}

void TransceiverPort::sendReportsCommand(bool on) {
    const int m = mode::number(modeCode_);
    if (!MSComm2_.portOpen() || (m != mode::kenwood && m != mode::ft2000))
        return;
    // Kenwood's AI2 reports every change with an IF answer; the FT-2000 knows AI1 for the same.
    MSComm2_.output(!on ? "AI0;" : m == mode::kenwood ? "AI2;" : "AI1;");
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
    // As taste1 with the poll in Text6, without showing Text6 a command it holds only while
    // it goes out.
    MSComm2_.output(pollCommand);
    Text6.setText("");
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
    // A fresh trace for every request: the boxes show the traffic since the last request.
    Text8.setText("");
    const auto radio = radioAddress();
    if (radio && MSComm2_.portOpen()) {
        pollSent();
        MSComm2_.output(civ::requestFrame(*radio));
    }
}

std::optional<unsigned char> TransceiverPort::radioAddress() const {
    const auto byMode = civ::defaultAddressOfMode(mode::number(modeCode_));
    if (!byMode)
        return std::nullopt;
    return civAddress_ ? civAddress_ : byMode;
}

void TransceiverPort::receive() {
    if (mode::isCiv(mode::number(modeCode_))) {
        receiveCiv();  // only the radio's own frames count as its answer
        return;
    }
    if (MSComm2_.portOpen() && MSComm2_.inBufferCount() > 0)
        answerArrived();
    receiveText();
}

void TransceiverPort::receiveCiv() {
    const int m = mode::number(modeCode_);
    const bool polled = mode::isPolledCiv(m);
    if (!MSComm2_.portOpen())
        return;
    if (polled)
        Label1.setCaption(korvel::text::decimal(MSComm2_.inBufferCount()));
    const std::string bytes = MSComm2_.input();
    std::string trace = Text8.text();
    civ::appendToTrace(trace, bytes);
    Text8.setText(std::move(trace));
    Text8.setSelStart(static_cast<long>(Text8.text().size()));
    if (m == mode::dx4WinIcom7800)
        Text9.setText(korvel::text::decimal(static_cast<long long>(Text8.text().size())));
    const auto radio = radioAddress();
    if (!radio)
        return;
    // Frames are cut from the bytes themselves: the echo of the request, frames the radio
    // sends by itself and traffic of other stations may come in any order around the answer.
    framer_.feed(bytes, [&](const civ::Frame& frame) { takeCivFrame(frame, *radio, !polled); });
}

void TransceiverPort::takeCivFrame(const civ::Frame& frame, unsigned char radio, bool listening) {
    // On a bus that echoes, the echo of Dovrel's own request is no sign of the radio.
    if (frame.from == radio && frame.command == civ::refusal) {
        radioRefuses_ = true;  // there, but no answer: said if it goes on
    } else if (frame.from == radio) {
        answerArrived();
        otherRadio_.reset();
        radioRefuses_ = false;
    } else if (frame.from != civ::controllerAddress && civ::frequencyOf(frame, frame.from)) {
        otherRadio_ = frame.from;
    }
    const auto digits = civ::frequencyOf(frame, radio);
    if (!digits)
        return;
    std::string whole;
    civ::appendToTrace(
        whole, std::string{static_cast<char>(civ::preamble), static_cast<char>(civ::preamble),
                           static_cast<char>(frame.to), static_cast<char>(frame.from),
                           static_cast<char>(frame.command)} +
                   frame.data + static_cast<char>(civ::endOfMessage));
    std::string data;
    civ::appendToTrace(data, frame.data);
    Text1.setText(std::move(whole));
    Text7.setText(std::move(data));
    // In the listening modes the trace shows the traffic since the last answer.
    if (listening)
        Text8.setText("");
    showDecoded(*digits);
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
    const int m = mode::number(modeCode_);
    // The Kenwood and Yaesu parsers leave Text7 empty: the reply is read where it is.
    if (mode::isKenwoodFamily(m))
        parseKenwoodReply(reply);
    else if (mode::isYaesuFamily(m))
        parseYaesuReply(reply);
    else if (m == mode::antennaCommands)
        parseAntennaCommand(reply);
    else
        Text7.setText(reply);  // modes 0 and 3: the reply is framed and dropped
}

void TransceiverPort::parseKenwoodReply(const std::string& reply) {
    const auto found = readKenwoodReply(reply, fields);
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

void TransceiverPort::parseYaesuReply(const std::string& reply) {
    const auto found = readYaesuReply(reply, fields);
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

void TransceiverPort::parseAntennaCommand(const std::string& reply) {
    Text7.setText(reply);
    if (readAntennaCommand(reply, fields).vfoA) {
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
