// The key state read from a real (virtual) X server: the foreground process comes from the
// active window's _NET_WM_PID, and an active window that is already gone makes the answer
// unknown instead of ending the program.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "keys/x11_key_state.h"

namespace korvel::keys {
namespace {

void setCardinal(Display* display, Window window, const char* name, Atom type,
                 unsigned long value) {
    const Atom property = XInternAtom(display, name, False);
    XChangeProperty(display, window, property, type, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&value), 1);
}

TEST(KeysX11, ForegroundProcessOfTheActiveWindowAndOfOneThatIsGone) {
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const Window root = DefaultRootWindow(display);
    const Window window = XCreateSimpleWindow(display, root, 0, 0, 10, 10, 0, 0, 0);
    setCardinal(display, window, "_NET_WM_PID", XA_CARDINAL, 777);
    setCardinal(display, root, "_NET_ACTIVE_WINDOW", XA_WINDOW, window);
    XSync(display, False);

    X11KeyState state;
    ASSERT_TRUE(state.hasDisplay());
    EXPECT_EQ(state.foregroundProcessId(), 777);
    EXPECT_FALSE(state.isKeyDown(17));
    EXPECT_FALSE(state.isKeyDown(-5));

    XDestroyWindow(display, window);
    XSync(display, False);
    EXPECT_EQ(state.foregroundProcessId(), std::nullopt);
    EXPECT_EQ(state.foregroundProcessId(), std::nullopt);
    XCloseDisplay(display);
}

}  // namespace
}  // namespace korvel::keys
