// A timer as the windows use it: interval in milliseconds, an enabled flag and a tick handler.
// Enabling it (again) or changing its interval while enabled restarts its period; a timer with
// interval 0 never ticks; a timer disabled inside a tick (its own or another's) does not tick
// again. Owned by the window that holds it; ticks come from the clock it was made on.
#pragma once

#include <functional>
#include <string>

#include "clock/clock.h"

namespace korvel {

class Timer {
  public:
    explicit Timer(Clock& clock, int intervalMs = 0, std::function<void()> onTick = {});
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    int interval() const { return intervalMs_; }
    void setInterval(int intervalMs);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    void setOnTick(std::function<void()> onTick) { onTick_ = std::move(onTick); }

    // True while enabled with a positive interval: the clock keeps it armed.
    bool running() const { return enabled_ && intervalMs_ > 0; }
    Clock& clock() const { return clock_; }

  private:
    friend class Clock;
    void tick();
    void rearm();

    Clock& clock_;
    int intervalMs_;
    bool enabled_ = false;
    std::function<void()> onTick_;
};

}  // namespace korvel
