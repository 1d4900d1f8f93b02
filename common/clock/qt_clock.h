// The clock of the running programs: each armed timer is backed by a QTimer on the
// program's one thread, so ticks arrive as events between the other handlers.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <map>
#include <memory>

#include "clock/clock.h"

namespace korvel {

class QtClock : public Clock {
  public:
    QtClock();
    ~QtClock() override;
    std::int64_t nowMs() const override { return elapsed_.elapsed(); }

  protected:
    void arm(Timer& timer) override;
    void disarm(Timer& timer) override;
    void forget(Timer& timer) override;

  private:
    QElapsedTimer elapsed_;
    std::map<Timer*, std::unique_ptr<QTimer>> timers_;
};

}  // namespace korvel
