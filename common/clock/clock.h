// The time source of a program and the home of its timers. The programs use the Qt-backed
// clock; tests use the manual clock, which advances virtual time. Timers register themselves
// with the clock they were made on; the clock arms and disarms them.
#pragma once

#include <cstdint>

namespace korvel {

class Timer;

class Clock {
  public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary origin fixed for the clock's life.
    virtual std::int64_t nowMs() const = 0;

  protected:
    friend class Timer;
    // Starts (or restarts) the period of `timer` with its current interval.
    virtual void arm(Timer& timer) = 0;
    // Stops `timer`; it will not tick until armed again.
    virtual void disarm(Timer& timer) = 0;
    // Called when the timer goes away.
    virtual void forget(Timer& timer) = 0;
    // Lets a clock run the tick of a timer it owns.
    static void fire(Timer& timer);
};

}  // namespace korvel
