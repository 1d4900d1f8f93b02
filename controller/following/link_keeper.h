// Keeps a group of the main window's client links to one application open while the window
// wants them: the frequency server's four links (application "Dovrel", started as "dovrel" or
// "dovrel3") and the close-request link to the station program Wexford. connect() opens the
// links in the order they were added, without waiting for the application: each answer
// arrives as an event, and the first link's answer decides whether the application answered.
// When nobody serves the application, the first attempt of connect() starts the given program
// (if any) and the keeper tries again every 250 ms while it comes up. A program that owns the
// name but does not answer (a failed or timed-out call, or no answer before the next attempt
// is due) is never started a second time; it is tried every 2 s. After 15 s without a link the
// keeper gives up quietly. While wanted, an application that goes away and comes back
// (restarted, or after a crash) is linked again as soon as its name reappears on the bus.
// Held by frmAlpha, which shows the link state and ignores the texts the links bring while
// they open.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "clock/timer.h"
#include "desktop/desktop.h"
#include "link/client_link.h"

namespace korvel::controller {

class LinkKeeper {
  public:
    LinkKeeper(link::Transport& transport, desktop::Desktop& desktop, Clock& clock,
               std::string application);
    ~LinkKeeper();
    LinkKeeper(const LinkKeeper&) = delete;
    LinkKeeper& operator=(const LinkKeeper&) = delete;

    // Adds a link to keep; the first one added tells whether the application answers.
    void add(link::ClientLink& link);

    // Opens the links (automatic mode, failures of the others ignored). When nobody serves
    // the application, starts `program` (none when empty) and links as soon as it answers.
    // From now on the links are kept open until release().
    void connect(const std::string& program = {});
    // Closes the links and stops trying.
    void release();

    bool linked() const { return !links_.empty() && links_.front()->isOpen(); }
    bool wanted() const { return wanted_; }
    // True while an attempt is opening the links: the texts they bring are the application's
    // current values, not changes.
    bool opening() const { return opening_; }
    // Attempts made since the last connect() (each a first link opened or tried).
    int attempts() const { return attempts_; }

    // The links opened (true), or were lost or could not be opened (false).
    std::function<void(bool linked)> onLinkState;

    static constexpr int retryMs = 250;
    static constexpr int silentRetryMs = 2000;
    static constexpr int patienceMs = 15000;

  private:
    enum class Outcome { Linked, NoServer, ServerSilent };
    void attempt();
    void firstAnswered(const link::Failure& failure);
    void openNext(std::size_t index);
    void finished(Outcome outcome);
    void retryTick();
    void appeared();
    void gone();
    void report(bool linked);
    bool patienceLeft() const { return clock_.nowMs() < giveUpAtMs_; }

    link::Transport& transport_;
    desktop::Desktop& desktop_;
    Clock& clock_;
    std::string application_;
    std::string program_;
    std::vector<link::ClientLink*> links_;
    Timer retry_;
    std::int64_t giveUpAtMs_ = 0;
    link::Transport::WatchId watch_ = 0;
    bool wanted_ = false;
    bool opening_ = false;
    // The first attempt of connect() may start the program; later attempts never do.
    bool mayStart_ = false;
    int attempts_ = 0;
};

}  // namespace korvel::controller
