// Key state from the X server: XQueryKeymap for the keys (a virtual-key code is down when any
// key code of its key symbols is down), _NET_ACTIVE_WINDOW and _NET_WM_PID for the foreground
// process. Without a display no key is ever down and the foreground process is unknown.
#pragma once

#include "keys/key_state.h"

namespace korvel::keys {

class X11KeyState : public KeyState {
  public:
    X11KeyState();
    ~X11KeyState() override;
    X11KeyState(const X11KeyState&) = delete;
    X11KeyState& operator=(const X11KeyState&) = delete;

    bool hasDisplay() const { return display_ != nullptr; }
    bool isKeyDown(int virtualKey) override;
    std::optional<long> foregroundProcessId() override;
    long currentProcessId() override;

  private:
    void* display_ = nullptr;
};

}  // namespace korvel::keys
