// The transceiver port of Dovrel and everything that happens on it: opening and closing
// (openPort2), the send routine (taste1), the text poll on Timer2 (sendPoll), the radio's own
// reports of changes in the text modes (switched on after every opening), the CI-V request on
// Timer5, the receive event with its framing at ";" and the parser of the mode or, in the CI-V
// modes, the frames cut from the bytes and the frequency they carry (with the trace of the
// bytes for display), and the port side of putting a mode into effect (applyMode). The diagnostic
// boxes and labels it uses as working storage are its members; the frequency panel and the status
// bar belong to the window. Held by frm_Dovrel, which reads `modeCode` from its own field; the TRX
// Manager mode (trx_manager.h) uses the reading fields and the frequency boxes Text2 to Text5.
#pragma once

#include <cstdint>

#include <optional>
#include <string>

#include "clock/timer.h"
#include "controls/status_bar.h"
#include "controls/text_controls.h"
#include "messages/messages.h"
#include "protocols/civ_framer.h"
#include "protocols/frequency_panel.h"
#include "protocols/reading_fields.h"
#include "serial/serial_port.h"

namespace dovrel {

class TransceiverPort {
  public:
    TransceiverPort(korvel::SerialPort& MSComm2, korvel::Clock& clock, korvel::Messages& messages,
                    korvel::ui::StatusBar& stbr1, FrequencyPanel& panel,
                    const std::string& modeCode);
    ~TransceiverPort();
    TransceiverPort(const TransceiverPort&) = delete;
    TransceiverPort& operator=(const TransceiverPort&) = delete;

    // Toggles the port, reports a failure in a message box, updates the status bar.
    void openPort2();
    // The port has just been opened (by openPort2 or by the port dialog): a fresh start for
    // the framing, and the radio's reports switched on again while they are chosen.
    void portOpened();
    // Writes Text6 if the port is open; clears it in any case.
    void taste1();
    // Sends pollCommand as taste1 sends Text6, and leaves Text6 empty (only while the port is
    // open).
    void sendPoll();
    // The receive event of the port.
    void receive();
    // The port side of a mode: timers, polling flag, poll indicator, the toggle of the port.
    void applyMode();
    // Ends the text poll of modes 2 and 5 (Timer2 off, the indicator back to neutral).
    void stopTextPoll();
    // Shows the port's real state in the "PortIndication" panel.
    void showPortState();
    // The radio reports its changes by itself (Kenwood "AI2;", FT-2000 "AI1;") or stops
    // ("AI0;"); the command goes out at once when the port is open in mode 2 or 5, and again
    // after every opening while on.
    void setRadioReports(bool on);
    bool radioReports() const { return radioReports_; }
    // The CI-V address the operator set, in place of the mode's radio (nothing: the mode's).
    void setCivAddress(std::optional<unsigned char> address) { civAddress_ = address; }
    // The address the CI-V modes talk to now; nothing outside them.
    std::optional<unsigned char> radioAddress() const;

    // The parsers of the text path, each on one framed reply. The Kenwood and Yaesu parsers
    // leave Text7 empty, the antenna command's shows the reply there.
    void parseKenwoodReply(const std::string& reply);
    void parseYaesuReply(const std::string& reply);
    void parseAntennaCommand(const std::string& reply);

    korvel::SerialPort& port() { return MSComm2_; }
    ReadingFields fields;
    std::string pollCommand;
    int pollingActive = 0;
    bool pollPhase = false;

    korvel::ui::TextBox Text1{"Text1"};  // line buffer; CI-V: the trace the decoder used
    korvel::ui::TextBox Text2{"Text2"};  // receive frequency, kHz; CI-V: the decoded digits
    korvel::ui::TextBox Text3{"Text3"};  // VFO A or B frequency, kHz
    korvel::ui::TextBox Text4{"Text4"};  // vfoCode
    korvel::ui::TextBox Text5{"Text5"};  // splitCode
    korvel::ui::TextBox Text6{"Text6"};  // outgoing command
    korvel::ui::TextBox Text7{"Text7"};  // last complete reply; CI-V: the answer's data part
    korvel::ui::TextBox Text8{"Text8"};  // CI-V trace
    korvel::ui::TextBox Text9{"Text9"};  // CI-V trace length (mode 9)
    korvel::ui::Label Label1{"Label1"};  // poll indicator; polled CI-V: bytes waiting
    korvel::ui::Label Label2{"Label2"};
    korvel::ui::Label Label3{"Label3"};
    korvel::Timer Timer2;  // text poll, 500 ms
    korvel::Timer Timer5;  // CI-V poll, 200 ms

    // A radio polled for 3 s without an answer is reported on the status bar and in
    // the log, and again when it answers; on CI-V only the radio's own frames are an answer,
    // and a radio heard at another address is named.
    static constexpr std::int64_t silenceMs = 3000;

  private:
    void pollSent();
    void showPortSettings();
    // What follows an open or close of the port: the displays and the status bar.
    void showPortChange();
    void answerArrived();
    void timer2Tick();
    void timer5Tick();
    void receiveText();
    void receiveCiv();
    void takeCivFrame(const civ::Frame& frame, unsigned char radio, bool listening);
    void showDecoded(const std::string& civDigits);
    void sendReportsCommand(bool on);
    void dispatch(const std::string& reply);

    korvel::SerialPort& MSComm2_;
    korvel::Clock& clock_;
    korvel::Messages& messages_;
    korvel::ui::StatusBar& stbr1_;
    FrequencyPanel& panel_;
    const std::string& modeCode_;
    // When the radio last answered (or the first poll after an open went out); -1: no poll yet.
    std::int64_t lastAnswerMs_ = -1;
    bool silenceReported_ = false;
    bool radioReports_ = false;
    std::optional<unsigned char> civAddress_;
    civ::Framer framer_;
    // A radio that sends its frequency from an address other than the one polled.
    std::optional<unsigned char> otherRadio_;
    // The polled radio answers its requests with a refusal (FAh).
    bool radioRefuses_ = false;
};

}  // namespace dovrel
