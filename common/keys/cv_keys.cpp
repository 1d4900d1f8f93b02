/*
 * Turns a comma-separated list of key codes into a watch list and polls it from one timer shared
 * by the whole process. InitializeAndStartWatching parses the list, records the own process id and
 * hands this watcher to TimerModule, which replaces any earlier one. Each tick calls Class_Timer,
 * which compares each key with state_, the last seen state for its list position, and raises an
 * event only on a change. StopWatching and the destructor stop the timer only while it still
 * serves this watcher.
 */
#include "keys/cv_keys.h"

#include <memory>

#include "clock/timer.h"
#include "text/basic_text.h"

namespace korvel::keys {

namespace {

// The one timer of the process and the watcher it serves (not owned: the watcher's owner keeps
// it alive, and a watcher going away stops the timer it is served by).
struct TimerModule {
    std::unique_ptr<Timer> timer;
    CVKeys* watcher = nullptr;

    void start(CVKeys& target, Clock& clock, int periodMs) {
        // Dropping the old timer first means a second start, from any watcher, never leaves two
        // timers calling back.
        stop();
        watcher = &target;
        timer = std::make_unique<Timer>(clock, periodMs, [this] { callback(); });
        timer->setEnabled(true);
    }
    void stop() {
        timer.reset();
        watcher = nullptr;
    }
    void callback() {
        // A fault in a poll or in an event receiver must not end the polling.
        try {
            if (watcher)
                watcher->Class_Timer();
        } catch (...) {
        }
    }
};

TimerModule& timerModule() {
    // Function-local static: built on first use and shared by every CVKeys in the process.
    static TimerModule module;
    return module;
}

}  // namespace

CVKeys::CVKeys(Clock& clock, KeyState& keyState) : clock_(clock), keyState_(keyState) {}

CVKeys::~CVKeys() {
    StopWatching();
}

std::optional<std::string> CVKeys::InitializeAndStartWatching(const std::string& VKeys,
                                                              bool System) {
    if (VKeys.empty())
        return std::nullopt;
    SystemWide = System;
    std::vector<std::int16_t> keys;
    std::size_t from = 0;
    // Splits on each comma, so "17,122" gives the parts "17" and "122"; an empty part, such as the
    // one after a trailing comma, goes to toInt16 like any other.
    while (true) {
        const auto comma = VKeys.find(',', from);
        const auto part =
            VKeys.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        const auto code = text::toInt16(part);
        if (!code)
            return "\"" + part + "\" is not a 16-bit key code";
        keys.push_back(*code);
        // Checked after the push, so the 257th part fails. The list is stored only once every part
        // has passed, so a failure leaves the earlier list in place.
        if (keys.size() > maxKeys)
            return "Too many keys: at most " + std::to_string(maxKeys) + " can be watched";
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
    keys_ = std::move(keys);
    ownProcessId_ = keyState_.currentProcessId();
    timerModule().start(*this, clock_, pollMs);
    return std::nullopt;
}

void CVKeys::StopWatching() {
    if (watching())
        timerModule().stop();
}

bool CVKeys::watching() const {
    return timerModule().watcher == this;
}

bool CVKeys::allDown() const {
    if (keys_.empty())
        return false;
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (!isDown(i))
            return false;
    return true;
}

void CVKeys::Class_Timer() {
    // The foreground owner is compared with the id taken at start; an owner that cannot be told
    // counts as another process and skips the poll.
    if (!SystemWide) {
        const auto foreground = keyState_.foregroundProcessId();
        if (!foreground || *foreground != ownProcessId_)
            return;
    }
    for (std::size_t i = 0; i < keys_.size() && i < maxKeys; ++i) {
        const std::int16_t key = keys_[i];
        const bool down = keyState_.isKeyDown(key);
        const auto index = static_cast<std::int32_t>(i);
        if (down && state_[i] == 0) {
            state_[i] = 1;
            if (VKeyDown)
                VKeyDown(key, index);
        } else if (!down && state_[i] == 1) {
            state_[i] = 0;
            if (VKeyUp)
                VKeyUp(key, index);
        }
    }
}

}  // namespace korvel::keys
