// A clock for tests: time stands still until advance() moves it. Due ticks fire in time order
// (ties in the order their periods were started), each with the clock set to its due time, so
// a handler that disables, enables or re-times timers affects the rest of the advance exactly
// as it would in real time.
#pragma once

#include <cstdint>
#include <map>

#include "clock/clock.h"

namespace korvel {

class ManualClock : public Clock {
  public:
    std::int64_t nowMs() const override { return now_; }
    // Moves time forward by `ms`, firing every tick that falls due on the way; a zero or
    // negative step changes nothing.
    void advance(std::int64_t ms);
    // Number of timers currently armed.
    std::size_t armedCount() const { return due_.size(); }

  protected:
    void arm(Timer& timer) override;
    void disarm(Timer& timer) override;
    void forget(Timer& timer) override { disarm(timer); }

  private:
    struct Due {
        std::int64_t at;
        std::uint64_t order;
    };
    std::int64_t now_ = 0;
    std::uint64_t nextOrder_ = 0;
    std::map<Timer*, Due> due_;
};

}  // namespace korvel
