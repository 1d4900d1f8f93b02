#include "clock/timer.h"

namespace korvel {

void Clock::fire(Timer& timer) {
    timer.tick();
}

Timer::Timer(Clock& clock, int intervalMs, std::function<void()> onTick)
    : clock_(clock), intervalMs_(intervalMs < 0 ? 0 : intervalMs), onTick_(std::move(onTick)) {}

Timer::~Timer() {
    clock_.forget(*this);
}

void Timer::setInterval(int intervalMs) {
    if (intervalMs < 0)
        intervalMs = 0;
    if (intervalMs == intervalMs_)
        return;
    intervalMs_ = intervalMs;
    rearm();
}

void Timer::setEnabled(bool enabled) {
    enabled_ = enabled;
    rearm();
}

void Timer::rearm() {
    if (running())
        clock_.arm(*this);
    else
        clock_.disarm(*this);
}

void Timer::tick() {
    if (!running() || !onTick_)
        return;
    // The handler runs from a copy: it may destroy this timer (and so its own handler).
    const auto handler = onTick_;
    handler();
}

}  // namespace korvel
