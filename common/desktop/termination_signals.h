// Ending a program the way its window does when the desktop logs out, `kill` is sent or
// Ctrl+C is pressed in a terminal: SIGTERM, SIGINT and SIGHUP are turned into one call of the
// handler on the program's own thread (from the event loop), which runs the normal unload.
// A logout sends SIGTERM and SIGHUP at once, so every further signal while the unload runs is
// absorbed; only a second SIGINT (Ctrl+C twice in a terminal) ends the program at once. One
// per program, made by its start-up.
#pragma once

#include <QObject>
#include <csignal>
#include <functional>

class QSocketNotifier;

namespace korvel::desktop {

// What the termination signals so far have started; written from the signal handler.
struct TerminationState {
    volatile std::sig_atomic_t unloading = 0;
    volatile std::sig_atomic_t interrupted = 0;
};

enum class SignalOutcome {
    Unload,  // the first signal: the normal unload runs
    Absorb,  // the unload runs already
    EndNow,  // a second SIGINT: the operator insists
};

// The outcome of signal `number` after those `state` records, which it then records too.
// Async-signal-safe.
SignalOutcome takeTerminationSignal(TerminationState& state, int number);

class TerminationSignals : public QObject {
  public:
    explicit TerminationSignals(std::function<void()> onTerminate);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // True once a signal has arrived, also before the unload has run.
    bool received() const;

  private:
    void arrived();
    std::function<void()> onTerminate_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace korvel::desktop
