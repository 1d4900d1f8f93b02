// Built when Xlib is not available: there is no display, so no key is ever down.
#include <unistd.h>

#include "keys/x11_key_state.h"

namespace korvel::keys {

X11KeyState::X11KeyState() = default;
X11KeyState::~X11KeyState() = default;
bool X11KeyState::isKeyDown(int) {
    return false;
}
std::optional<long> X11KeyState::foregroundProcessId() {
    return std::nullopt;
}
long X11KeyState::currentProcessId() {
    return static_cast<long>(::getpid());
}

}  // namespace korvel::keys
