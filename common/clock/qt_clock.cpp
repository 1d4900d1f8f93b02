#include "clock/qt_clock.h"

#include "clock/timer.h"

namespace korvel {

QtClock::QtClock() {
    elapsed_.start();
}

QtClock::~QtClock() = default;

void QtClock::arm(Timer& timer) {
    auto& backing = timers_[&timer];
    if (!backing) {
        backing = std::make_unique<QTimer>();
        backing->setTimerType(Qt::PreciseTimer);
        QObject::connect(backing.get(), &QTimer::timeout, [this, t = &timer] { fire(*t); });
    }
    backing->start(timer.interval());
}

void QtClock::disarm(Timer& timer) {
    auto found = timers_.find(&timer);
    if (found != timers_.end())
        found->second->stop();
}

void QtClock::forget(Timer& timer) {
    auto found = timers_.find(&timer);
    if (found == timers_.end())
        return;
    found->second->stop();
    // The timer may be forgotten from inside its own tick: let Qt delete the backing later.
    found->second.release()->deleteLater();
    timers_.erase(found);
}

}  // namespace korvel
