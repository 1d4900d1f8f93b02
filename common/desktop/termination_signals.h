// Ending a program the way its window does when the desktop logs out, `kill` is sent or
// Ctrl+C is pressed in a terminal: SIGTERM, SIGINT and SIGHUP are turned into one call of the
// handler on the program's own thread (from the event loop), which runs the normal unload.
// A second such signal while the first is being handled ends the program at once. One per
// program, made by its start-up.
#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace korvel::desktop {

class TerminationSignals : public QObject {
  public:
    explicit TerminationSignals(std::function<void()> onTerminate);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

  private:
    void arrived();
    std::function<void()> onTerminate_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace korvel::desktop
