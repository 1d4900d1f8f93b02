#include "protocols/transceiver_port.h"

#include "protocols/operating_mode.h"
#include "protocols/reply_framer.h"
#include "protocols/text_replies.h"
#include "protocols/vfo_display.h"

namespace dovrel {

namespace colors = korvel::ui::colors;

TransceiverPort::TransceiverPort(korvel::SerialPort& MSComm2, korvel::Clock& clock,
                                 korvel::Messages& messages, korvel::ui::StatusBar& stbr1,
                                 FrequencyPanel& panel, const std::string& modeCode)
    : Timer2(clock, 500, [this] { timer2Tick(); }),
      Timer5(clock, 200, [this] { timer5Tick(); }),
      MSComm2_(MSComm2),
      messages_(messages),
      stbr1_(stbr1),
      panel_(panel),
      modeCode_(modeCode) {
    Label1.setCaption("Timer");
    MSComm2_.onReceive = [this] { receive(); };
    // The device went away: the port is closed already; say so and show the real state.
    MSComm2_.onFailure = [this](const std::string& description) {
        messages_.show(description, "Dovrel", korvel::style::exclamation);
        showPortState();
        Text1.setText("");
    };
}

void TransceiverPort::openPort2() {
    if (auto failure = MSComm2_.setPortOpen(!MSComm2_.portOpen()))
        messages_.show(*failure, "Dovrel", korvel::style::exclamation);
    if (MSComm2_.portOpen()) {
        for (auto& unit : panel_.Label8)
            unit.setCaption("Hz");
        panel_.Digital1.setText(std::string(10, ' '));
        panel_.Digital2.setText(std::string(10, ' '));
        stbr1_.setPanelText("Settings2", "Comm TRX, Port: " + std::to_string(MSComm2_.commPort()) +
                                             " : " + MSComm2_.settings());
    }
    showPortState();
    Text1.setText("");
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
    // The CI-V request frame is sent here once the CI-V protocol is in place.
    Text8.setText("");
}

void TransceiverPort::receive() {
    if (mode::isCiv(mode::number(modeCode_)))
        receiveCiv();
    else
        receiveText();
}

void TransceiverPort::receiveCiv() {
    // Bytes are kept in the trace for the CI-V decoder; the trace never grows without end.
    std::string trace = Text8.text() + MSComm2_.input();
    if (trace.size() > civTraceLimit)
        trace.erase(0, trace.size() - civTraceLimit);
    Text8.setText(std::move(trace));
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
            // The outer TRX Manager object and its Timer1 are set up here once that mode is
            // built; the port is not used in this mode.
            break;
        default:  // mode 10 and anything out of range: nothing on the port
            break;
    }
}

}  // namespace dovrel
