// Closing outside programs' windows by exact title on the X server: every top-level window
// whose title is exactly the given text is asked to close (WM_DELETE_WINDOW where the window
// takes it, else the window manager's _NET_CLOSE_WINDOW), without waiting. Used by the
// desktop services for titles that no program of the suite owns on the bus (the companion
// programs). Without a display nothing is closed.
#pragma once

#include <string>

namespace korvel::desktop {

// Number of windows asked to close.
int closeX11WindowsTitled(const std::string& title);

}  // namespace korvel::desktop
