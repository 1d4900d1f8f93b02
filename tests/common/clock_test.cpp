/*
 * Drives Timers on a ManualClock, whose advance() fires each due tick in time order. The fixture's
 * record callback logs every tick as name@time. The tests pin down tie order and restarts on
 * re-enabling or a changed interval. They also cover timers disabled, enabled or destroyed inside
 * a tick, and a zero interval.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "clock/manual_clock.h"
#include "clock/timer.h"

namespace korvel {
namespace {

struct ClockFixture : ::testing::Test {
    ManualClock clock;
    std::vector<std::string> log;
    std::function<void()> record(const std::string& name) {
        return [this, name] { log.push_back(name + "@" + std::to_string(clock.nowMs())); };
    }
};

// At 300 three ticks tie. slow and same were armed at 0 but fast only at its 200 tick, so fast
// runs last, and slow precedes same by enable order.
TEST_F(ClockFixture, DueTicksFireInTimeOrderWithTiesInStartOrder) {
    Timer slow(clock, 300, record("slow"));
    Timer fast(clock, 100, record("fast"));
    Timer same(clock, 300, record("same"));
    slow.setEnabled(true);
    fast.setEnabled(true);
    same.setEnabled(true);
    clock.advance(600);
    EXPECT_EQ(log, (std::vector<std::string>{"fast@100", "fast@200", "slow@300", "same@300",
                                             "fast@300", "fast@400", "fast@500", "slow@600",
                                             "same@600", "fast@600"}));
}

TEST_F(ClockFixture, EnablingAgainAndChangingTheIntervalRestartThePeriod) {
    Timer timer(clock, 1000, record("t"));
    timer.setEnabled(true);
    clock.advance(900);
    timer.setEnabled(true);  // restarts: next tick at 1900, not 1000
    clock.advance(900);
    EXPECT_TRUE(log.empty());
    clock.advance(100);
    EXPECT_EQ(log, (std::vector<std::string>{"t@1900"}));
    clock.advance(500);
    timer.setInterval(2000);  // restarts from 2400
    clock.advance(1999);
    EXPECT_EQ(log.size(), 1u);
    clock.advance(1);
    EXPECT_EQ(log.back(), "t@4400");
    timer.setInterval(2000);  // unchanged interval: the period runs on
    clock.advance(2000);
    EXPECT_EQ(log.back(), "t@6400");
    clock.advance(-5000);  // time never runs backwards
    EXPECT_EQ(clock.nowMs(), 6400);
    clock.advance(2000);
    EXPECT_EQ(log.back(), "t@8400");
}

TEST_F(ClockFixture, TimerDisabledInsideATickDoesNotTickAgain) {
    Timer other(clock, 100, record("other"));
    Timer stopper(clock, 100);
    stopper.setOnTick([&] {
        log.push_back("stopper@" + std::to_string(clock.nowMs()));
        stopper.setEnabled(false);
        other.setEnabled(false);
    });
    stopper.setEnabled(true);
    other.setEnabled(true);  // due at the same moment, but started later: stopped first
    clock.advance(1000);
    EXPECT_EQ(log, (std::vector<std::string>{"stopper@100"}));
    // Both timers were disabled inside the 100 tick, so nothing stays armed although 900 ms
    // remain.
    EXPECT_EQ(clock.armedCount(), 0u);
}

TEST_F(ClockFixture, ZeroIntervalNeverTicksAndATimerMayEndInsideItsTick) {
    // Enabled with interval 0, idle never ticks, so only doomed logs.
    Timer idle(clock, 0, record("idle"));
    idle.setEnabled(true);
    auto doomed = std::make_unique<Timer>(clock, 50);
    doomed->setOnTick([&] {
        log.push_back("doomed");
        // The timer is destroyed inside its own tick, so it ticks only at 50, and advance still
        // runs the clock on to 500.
        doomed.reset();
    });
    doomed->setEnabled(true);
    clock.advance(500);
    EXPECT_EQ(log, (std::vector<std::string>{"doomed"}));
    EXPECT_EQ(clock.nowMs(), 500);
}

TEST_F(ClockFixture, ATimerEnabledInsideATickStartsItsPeriodAtThatMoment) {
    Timer second(clock, 300, record("second"));
    Timer first(clock, 100);
    first.setOnTick([&] {
        first.setEnabled(false);
        // second is armed at 100, inside first's tick, so it ticks at 400, 700 and 1000. Ticks
        // armed during advance() still fire within the same call.
        second.setEnabled(true);
    });
    first.setEnabled(true);
    clock.advance(1000);
    EXPECT_EQ(log, (std::vector<std::string>{"second@400", "second@700", "second@1000"}));
}

}  // namespace
}  // namespace korvel
