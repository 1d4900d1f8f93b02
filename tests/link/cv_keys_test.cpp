// The key watcher and the hotkey go routine, with a fake key state and the manual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clock/manual_clock.h"
#include "clock/timer.h"
#include "keys/cv_keys.h"
#include "keys/hotkey_go.h"

namespace korvel::keys {
namespace {

// Records each VKeyDown and VKeyUp as "down key/index" or "up key/index", where index is the key's
// position in the watched list, so that a test can compare the whole event sequence at once.
struct Watch {
    Watch(ManualClock& clock, FakeKeyState& state) : keys(clock, state) {
        keys.VKeyDown = [this](std::int16_t key, std::int32_t index) {
            events.push_back("down " + std::to_string(key) + "/" + std::to_string(index));
        };
        keys.VKeyUp = [this](std::int16_t key, std::int32_t index) {
            events.push_back("up " + std::to_string(key) + "/" + std::to_string(index));
        };
    }
    CVKeys keys;
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

class KeysTest : public ::testing::Test {
  protected:
    ManualClock clock;
    FakeKeyState state;
};

// Each key is held for 1000 ms, yet only the transitions produce events. Keys 122 and 17 are
// released before the same 200 ms poll, so the two "up" events arrive in list order (17/0, then
// 122/1), not in release order.
TEST_F(KeysTest, OneEventPerPressAndPerReleaseHoweverLongHeld) {
    Watch w(clock, state);
    // InitializeAndStartWatching returns false when it succeeds and true when the list is refused,
    // so ASSERT_FALSE here means that watching has started.
    ASSERT_FALSE(w.keys.InitializeAndStartWatching("17,122", true));
    state.press(17);
    clock.advance(1000);
    state.press(122);
    clock.advance(1000);
    EXPECT_TRUE(w.keys.allDown());
    state.release(122);
    state.release(17);
    clock.advance(200);
    EXPECT_EQ(w.events, (Events{"down 17/0", "down 122/1", "up 17/0", "up 122/1"}));
}

// Key 17 is listed twice, so it gets two indices, each with its own state, and a single press
// fires a "down" event for both.
TEST_F(KeysTest, TheSameCodeTwiceKeepsTwoStates) {
    Watch w(clock, state);
    ASSERT_FALSE(w.keys.InitializeAndStartWatching("17,17", true));
    state.press(17);
    clock.advance(200);
    EXPECT_EQ(w.events, (Events{"down 17/0", "down 17/1"}));
}

// Every refused list leaves the timer unarmed: a non-number, an empty entry, 70000 (too large for
// a 16-bit key code), and a semicolon separator.
TEST_F(KeysTest, EmptyOrBadListsStartNoTimer) {
    Watch w(clock, state);
    EXPECT_FALSE(w.keys.InitializeAndStartWatching(""));
    EXPECT_EQ(clock.armedCount(), 0u);
    w.keys.StopWatching();  // harmless
    for (const char* bad : {"17,x", "17,,122", "70000", "17;122"}) {
        EXPECT_TRUE(w.keys.InitializeAndStartWatching(bad, true)) << bad;
        EXPECT_EQ(clock.armedCount(), 0u) << bad;
    }
    // Builds "1" followed by 256 more ",1" entries, 257 codes in all, which is refused like the
    // malformed lists.
    std::string many = "1";
    for (int i = 0; i < 256; ++i)
        many += ",1";
    EXPECT_TRUE(w.keys.InitializeAndStartWatching(many, true));
    EXPECT_EQ(clock.armedCount(), 0u);
    // Spaces around the codes are accepted and trimmed, giving {17, 122}.
    EXPECT_FALSE(w.keys.InitializeAndStartWatching(" 17 , 122 ", true));
    EXPECT_EQ(w.keys.watchedKeys(), (std::vector<std::int16_t>{17, 122}));
}

// With the second argument false, keys are seen only while state.foreground equals
// state.ownProcess. Another process in front, or no foreground at all (nullopt), hides both the
// press and the release. A key still held when the window comes to the front is then reported
// once.
TEST_F(KeysTest, NotSystemWidePollsOnlyWhileOwnWindowIsInFront) {
    Watch w(clock, state);
    ASSERT_FALSE(w.keys.InitializeAndStartWatching("122", false));
    state.foreground = 1;  // another program in front: press and release go unseen
    state.press(122);
    clock.advance(400);
    state.release(122);
    clock.advance(400);
    state.foreground = std::nullopt;
    state.press(122);
    clock.advance(400);
    EXPECT_TRUE(w.events.empty());
    state.foreground = state.ownProcess;
    clock.advance(200);
    EXPECT_EQ(w.events, (Events{"down 122/0"}));
}

// Both watchers share the one process timer, so armedCount stays at 1. The later start takes the
// timer over, and only the second watcher receives the press.
TEST_F(KeysTest, ASecondStartTakesOverTheOneTimerOfTheProcess) {
    Watch first(clock, state), second(clock, state);
    ASSERT_FALSE(first.keys.InitializeAndStartWatching("17", true));
    ASSERT_FALSE(second.keys.InitializeAndStartWatching("17", true));
    EXPECT_EQ(clock.armedCount(), 1u);
    state.press(17);
    clock.advance(200);
    EXPECT_TRUE(first.events.empty());
    EXPECT_EQ(second.events, (Events{"down 17/0"}));
    // Stopping a watcher that is not served leaves the timer alone.
    first.keys.StopWatching();
    EXPECT_TRUE(second.keys.watching());
    second.keys.StopWatching();
    EXPECT_EQ(clock.armedCount(), 0u);
}

// The throwing receiver replaces the recording one, so the "down" event is never recorded. Polling
// still goes on after the throw, and the release still arrives as "up 17/0".
TEST_F(KeysTest, AFaultInAReceiverDoesNotStopThePolling) {
    Watch w(clock, state);
    ASSERT_FALSE(w.keys.InitializeAndStartWatching("17", true));
    w.keys.VKeyDown = [](std::int16_t, std::int32_t) { throw std::runtime_error("receiver"); };
    state.press(17);
    clock.advance(200);
    state.release(17);
    clock.advance(200);
    EXPECT_EQ(w.events, (Events{"up 17/0"}));
}

// F11 (122) alone changes nothing. Once 17 is also held, lbl5 becomes "7". At 500 ms past that
// point it is still "7", and at 1000 ms it becomes "5" with timer4 disabled. Holding the keys 5000
// ms longer does not start the routine again.
TEST_F(KeysTest, CtrlF11RunsTheGoRoutineAndTimer4ResetsOnItsSecondTick) {
    Watch w(clock, state);
    ui::Label lbl5("lbl5");
    lbl5.setCaption("0");
    Timer timer4(clock);
    HotkeyGo go(w.keys, lbl5, timer4);
    ASSERT_FALSE(w.keys.InitializeAndStartWatching("17,122", true));
    state.press(122);  // F11 alone: nothing
    clock.advance(200);
    EXPECT_EQ(lbl5.text(), "0");
    state.press(17);
    clock.advance(200);
    EXPECT_EQ(lbl5.text(), "7");
    clock.advance(500);  // first tick of Timer4
    EXPECT_EQ(lbl5.text(), "7");
    clock.advance(500);  // second tick
    EXPECT_EQ(lbl5.text(), "5");
    EXPECT_FALSE(timer4.enabled());
    clock.advance(5000);  // still held: no second go
    EXPECT_EQ(lbl5.text(), "5");
}

}  // namespace
}  // namespace korvel::keys
