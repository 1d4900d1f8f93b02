#include "desktop/x11_window_closer.h"

namespace korvel::desktop {

// Built without Xlib: there are no X11 windows to close.
int closeX11WindowsTitled(const std::string&) {
    return 0;
}

}  // namespace korvel::desktop
