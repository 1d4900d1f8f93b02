// The key list of the key watcher ("17,122"): decimal key codes separated by ",", from the
// programs and their settings. Properties: an accepted list watches exactly its parts, each
// a 16-bit code, at most 256 of them; a refused list starts no timer and names the fault; a
// watcher polled with keys pressed and released raises downs and ups that pair up.
#include "clock/manual_clock.h"
#include "fuzz_support.h"
#include "keys/cv_keys.h"
#include "text/basic_text.h"

using korvel::keys::CVKeys;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const std::uint8_t pressMask = in.byte();
    const std::string list = in.rest();

    korvel::ManualClock clock;
    korvel::keys::FakeKeyState keyState;
    CVKeys watcher(clock, keyState);
    int downs = 0;
    int ups = 0;
    watcher.VKeyDown = [&](std::int16_t, std::int32_t index) {
        FUZZ_CHECK(index >= 0 && static_cast<std::size_t>(index) < watcher.watchedKeys().size());
        ++downs;
    };
    watcher.VKeyUp = [&](std::int16_t, std::int32_t index) {
        FUZZ_CHECK(index >= 0 && static_cast<std::size_t>(index) < watcher.watchedKeys().size());
        ++ups;
    };

    const auto failure = watcher.InitializeAndStartWatching(list, true);
    if (failure) {
        FUZZ_CHECK(!failure->empty());
        FUZZ_CHECK(!watcher.watching());
        FUZZ_CHECK(watcher.watchedKeys().empty());
        return 0;
    }
    if (list.empty()) {
        FUZZ_CHECK(!watcher.watching());
        return 0;
    }
    FUZZ_CHECK(watcher.watching());
    const auto& keys = watcher.watchedKeys();
    FUZZ_CHECK(!keys.empty() && keys.size() <= CVKeys::maxKeys);
    // Exactly the parts of the list, in order.
    std::size_t from = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const auto comma = list.find(',', from);
        FUZZ_CHECK(i + 1 < keys.size() ? comma != std::string::npos : comma == std::string::npos);
        const auto part = korvel::text::toInt16(list.substr(from, comma - from));
        FUZZ_CHECK(part && *part == keys[i]);
        from = comma + 1;
    }

    // Press the keys the mask picks (by their position), poll, release all, poll.
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (pressMask & (1u << (i % 8)))
            keyState.press(keys[i]);
    clock.advance(CVKeys::pollMs);
    const int pressed = downs;
    FUZZ_CHECK(ups == 0);
    keyState.down.clear();
    clock.advance(CVKeys::pollMs);
    FUZZ_CHECK(ups == pressed && downs == pressed);
    FUZZ_CHECK(!watcher.allDown());
    watcher.StopWatching();
    FUZZ_CHECK(!watcher.watching());
    return 0;
}
