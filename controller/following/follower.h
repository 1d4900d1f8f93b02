// The frequency road's one way to the amplifier: Follower owns the 10 kHz step rule on the
// frequency server's transmit frequency, the go cycle (execute "11", the server's go item 7,
// "freq" to the amplifier, "10" 500 to 1000 ms later), the periodic frequency step of the
// status poll for the server source, and sendFrequency, the only path of a "freq" command,
// which the clients of the outside programs use as well. Every frequency goes through a
// FrequencySource first; what is no frequency is never sent. The road never queues: after a
// "freq" (or the pair the CI-V Commander client sends) it holds for holdMs, keeping only the
// newest frequency that arrives meanwhile and sending it when the hold ends, so a flapping
// source costs a few lines a second and nothing stale reaches the amplifier later.
// Held by frmAlpha, which hands it the events of its controls; it reaches only the controls
// listed in FollowingControls.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "clock/timer.h"
#include "controls/buttons.h"
#include "controls/text_controls.h"
#include "following/frequency_sources.h"
#include "link/client_link.h"

namespace korvel::controller {

// The amplifier's command line as the road uses it.
class AmplifierLine {
  public:
    virtual ~AmplifierLine() = default;
    virtual bool portOpen() const = 0;
    // Sends one command line (CR LF appended); dropped while the port is closed.
    virtual void sendCommand(const std::string& command) = 0;
};

// The main window's controls and fields on the road.
struct FollowingControls {
    ui::Label& lbl4;               // the server's transmit frequency (item lbl6)
    ui::Label& lbl5;               // the last followed 10 kHz step
    ui::Button& Command2;          // "Go Ctrl F11": yellow while a go cycle runs
    ui::Button& Command7;          // "Auto" visible: the amplifier follows
    link::ClientLink& Label3Link;  // carries the execute commands "10" and "11"
    Timer& Timer3;                 // ends a go cycle
    std::int32_t& lastFollowedFrequency;
    const std::int16_t& DovrelTRX;      // the server source, automatic
    const std::int16_t& DovrelTRX_man;  // the server source, manual
};

class Follower {
  public:
    Follower(Clock& clock, AmplifierLine& amplifier, FollowingControls controls);
    Follower(const Follower&) = delete;
    Follower& operator=(const Follower&) = delete;

    // Events of the main window.
    void lbl4_Change();
    void Label12_Change(const std::string& goValue);
    void Command2_Click();
    void Timer3_Timer();
    // The server's links opened: a go cycle owed meanwhile runs now.
    void serverLinked();
    // The server source's part of the status poll's frequency step.
    void frequencyStep();
    // A new source was chosen: nothing owed from the old one, no frequency of it held back.
    void forget();

    void SendLinkCommandStart();
    void SendLinkCommandEnd();
    void FollowFrequencyNow();

    // The only way of a "freq" command: `text` (decimal kilohertz digits as the source shows
    // them) goes out `lines` times (1 or 2) when `source` takes it for a frequency.
    void sendFrequency(const FrequencySource& source, const std::string& text, int lines = 1);

    const ServerFrequency& serverSource() const { return server_; }

    static constexpr int holdMs = 300;

  private:
    struct Pending {
        std::string text;
        int lines;
    };
    void send(const Pending& frequency);
    void holdEnded();
    bool manualSource() const { return c_.DovrelTRX_man == 1; }

    AmplifierLine& amplifier_;
    FollowingControls c_;
    ServerFrequency server_;
    Timer hold_;
    std::optional<Pending> pending_;
    bool toggle3_ = false;
    // A new frequency step asked for a go cycle that could not run yet (the go link was not
    // open, or a cycle was running): it runs when the links open or the cycle ends.
    bool goOwed_ = false;
};

}  // namespace korvel::controller
