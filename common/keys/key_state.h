// Where the key watcher reads the keyboard: whether a key (by its virtual-key code as the
// station programs number keys: 17 Ctrl, 122 F11, 65..90 letters ...) is physically down,
// which process owns the foreground window, and the own process id. X11KeyState is the real
// one (no display: no key is ever down); FakeKeyState is set by tests.
#pragma once

#include <optional>
#include <set>

namespace korvel::keys {

class KeyState {
  public:
    virtual ~KeyState() = default;
    virtual bool isKeyDown(int virtualKey) = 0;
    // Process id of the foreground window's owner; nothing when it cannot be told.
    virtual std::optional<long> foregroundProcessId() = 0;
    virtual long currentProcessId() = 0;
};

class FakeKeyState : public KeyState {
  public:
    bool isKeyDown(int virtualKey) override { return down.count(virtualKey) != 0; }
    std::optional<long> foregroundProcessId() override { return foreground; }
    long currentProcessId() override { return ownProcess; }
    void press(int virtualKey) { down.insert(virtualKey); }
    void release(int virtualKey) { down.erase(virtualKey); }

    std::set<int> down;
    long ownProcess = 4242;
    std::optional<long> foreground = 4242;
};

// Virtual-key codes the programs use.
namespace vk {
inline constexpr int control = 17;
inline constexpr int f11 = 122;
}  // namespace vk

}  // namespace korvel::keys
