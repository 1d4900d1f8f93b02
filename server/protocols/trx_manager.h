// Dovrel's TRX Manager mode (mode 3): the frequencies come from the outer automation server
// Marrowby instead of the port. Putting the mode into effect arms Timer1 (1000 ms); on each
// tick (showTrxManagerState) Dovrel requests SelectorA, SelectorB and FlagC of the link topic
// "Marrowby|LinkedFreq" and, when their combination is one of the rows, Frequency1 and
// Frequency2 (MHz, "." as decimal point whatever the locale); the row decides which frequency
// each display shows and which VFO transmits; then the kHz texts are published in lbl1, lbl2
// and lbl6 with the captions "TX: VFO A" or "TX: VFO B". The requests do not wait: each is
// sent when the answer before it has come, and a tick whose chain has not ended when the next
// is due is skipped, so a slow or silent Marrowby never stalls the window. Nothing follows
// Marrowby's changes (the mode only requests). A request that fails, or a value that is no
// number, ends the tick and says so in the status bar; the next tick tries again.
// Held by frm_Dovrel, which activates it with the mode and stops it when another is chosen.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "clock/timer.h"
#include "controls/status_bar.h"
#include "controls/text_controls.h"
#include "link/client_link.h"
#include "link/transport.h"
#include "protocols/frequency_panel.h"
#include "protocols/transceiver_port.h"

namespace dovrel {

class TrxManager {
  public:
    TrxManager(korvel::Clock& clock, korvel::link::Transport& link, FrequencyPanel& panel,
               TransceiverPort& port, korvel::ui::StatusBar& stbr1, const std::string& modeCode);

    // applyMode in mode 3: Timer1, the unit labels in MHz, the status panel.
    void activate();
    // Another mode: Timer1 off, the links to Marrowby closed, the unit labels back in Hz.
    void stop();
    // The tick of Timer1.
    void showTrxManagerState();

    static constexpr const char* topic = "Marrowby|LinkedFreq";
    static constexpr const char* activeText = "TRX Manager activ";
    static constexpr const char* noAnswerText = "TRX Manager: no answer from Marrowby";
    static constexpr const char* badStateText = "TRX Manager: no valid state from Marrowby";

    korvel::Timer Timer1;
    // The state's values as last read (selectors A and B land in Text4 and Text5).
    korvel::ui::TextBox flagC{"flagC"};
    korvel::ui::TextBox frequency1{"frequency1"};
    korvel::ui::TextBox frequency2{"frequency2"};

    // A tick's chain of requests is under way.
    bool busy() const { return busy_; }

  private:
    using Then = std::function<void()>;
    // Requests the item; `then` runs once it has answered, a failure ends the tick.
    void read(korvel::link::ClientLink& item, Then then);
    void stateRead();
    void frequenciesRead(bool swapped, bool transmitB);
    void end();
    void show(double vfoA, double vfoB, bool transmitB);
    void publish();
    void fail(const char* text);

    FrequencyPanel& panel_;
    TransceiverPort& port_;
    korvel::ui::StatusBar& stbr1_;
    const std::string& modeCode_;
    bool active_ = false;
    bool busy_ = false;
    korvel::link::ClientLink selectorA_;
    korvel::link::ClientLink selectorB_;
    korvel::link::ClientLink flagC_;
    korvel::link::ClientLink frequency1_;
    korvel::link::ClientLink frequency2_;
};

// A frequency in MHz as the link carries it: decimal digits with at most one "." (blanks
// around allowed), below 100 000 MHz; read the same in every locale. Nothing otherwise.
std::optional<double> readMegahertz(const std::string& text);

}  // namespace dovrel
