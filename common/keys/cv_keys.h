// CVKeys watches a short list of keys by polling their state every 200 ms and raises one
// VKeyDown per press and one VKeyUp per release of each listed entry, however long a key is
// held. With SystemWide false it polls only while the foreground window belongs to this
// process. One timer serves the whole process: a second start, on this or another watcher,
// takes it over. Dovrel and Dovrel1 hold one each, started on "17,122" (Ctrl, F11).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "clock/clock.h"
#include "keys/key_state.h"

namespace korvel::keys {

class CVKeys {
  public:
    static constexpr std::size_t maxKeys = 256;
    static constexpr int pollMs = 200;

    CVKeys(Clock& clock, KeyState& keyState);
    // Stops the process-wide timer if it serves this watcher.
    ~CVKeys();
    CVKeys(const CVKeys&) = delete;
    CVKeys& operator=(const CVKeys&) = delete;

    bool SystemWide = false;

    // VKeys: decimal key codes separated by ",". An empty text does nothing. A part that is not
    // a 16-bit number, or more than 256 parts, is returned as the failure and no timer starts.
    std::optional<std::string> InitializeAndStartWatching(const std::string& VKeys,
                                                          bool System = false);
    // Stops the process-wide timer if it serves this watcher.
    void StopWatching();
    // One poll (the timer calls it).
    void Class_Timer();

    // Whether this watcher is the one the process-wide timer serves.
    bool watching() const;
    const std::vector<std::int16_t>& watchedKeys() const { return keys_; }
    // Whether entry `mapIdx` of the list is known to be down.
    bool isDown(std::size_t mapIdx) const { return mapIdx < maxKeys && state_[mapIdx] == 1; }
    // Whether every listed entry is down (false for an empty list).
    bool allDown() const;

    std::function<void(std::int16_t vKey, std::int32_t MapIdx)> VKeyDown;
    std::function<void(std::int16_t vKey, std::int32_t MapIdx)> VKeyUp;

  private:
    Clock& clock_;
    KeyState& keyState_;
    std::vector<std::int16_t> keys_;
    std::array<std::int16_t, maxKeys> state_{};
    long ownProcessId_ = 0;
};

}  // namespace korvel::keys
