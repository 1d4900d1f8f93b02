#include "clock/manual_clock.h"

#include "clock/timer.h"

namespace korvel {

void ManualClock::arm(Timer& timer) {
    due_[&timer] = Due{now_ + timer.interval(), nextOrder_++};
}

void ManualClock::disarm(Timer& timer) {
    due_.erase(&timer);
}

void ManualClock::advance(std::int64_t ms) {
    if (ms <= 0)
        return;  // time never runs backwards
    const std::int64_t target = now_ + ms;
    for (;;) {
        Timer* next = nullptr;
        Due nextDue{};
        for (const auto& [timer, due] : due_) {
            if (due.at > target)
                continue;
            if (!next || due.at < nextDue.at ||
                (due.at == nextDue.at && due.order < nextDue.order)) {
                next = timer;
                nextDue = due;
            }
        }
        if (!next)
            break;
        now_ = nextDue.at;
        // The next period starts now; a handler that restarts or stops the timer overrides this.
        due_[next] = Due{now_ + next->interval(), nextOrder_++};
        fire(*next);
    }
    now_ = target;
}

}  // namespace korvel
