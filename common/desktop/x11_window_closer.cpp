/*
 * Opens the X display named by the environment and lists the top-level windows: the window
 * manager's _NET_CLIENT_LIST, else the root's children. It reads each title as UTF-8 _NET_WM_NAME
 * or as legacy WM_NAME, and sends a close request to each exact match. X errors are ignored for
 * the whole pass; the previous handler is put back once the server has processed everything sent.
 */
#include "desktop/x11_window_closer.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>
#include <optional>
#include <vector>

namespace korvel::desktop {

namespace {

struct DisplayCloser {
    // Lets unique_ptr close the display on every return path.
    void operator()(Display* display) const { XCloseDisplay(display); }
};

// Errors for windows that vanish while we look at them are expected; never abort on them.
int ignoreErrors(Display*, XErrorEvent*) {
    // Xlib's default handler ends the process; a window that vanishes mid-pass gives BadWindow,
    // which is dropped here.
    return 0;
}

std::optional<std::string> utf8Title(Display* display, Window window) {
    const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    // Reads up to 1024 longs, so a title over 4096 bytes arrives cut short and never matches.
    if (XGetWindowProperty(display, window, netWmName, 0, 1024, False, utf8, &type, &format, &count,
                           &remaining, &data) == Success &&
        data) {
        std::string title(reinterpret_cast<char*>(data), count);
        XFree(data);
        // A property of another type is discarded and the legacy name is used instead.
        if (type == utf8)
            return title;
    }
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        std::string title(name);
        XFree(name);
        return title;
    }
    // With no title at all, the empty optional never equals a title, so the window is skipped.
    return std::nullopt;
}

std::vector<Window> managedWindows(Display* display) {
    std::vector<Window> windows;
    const Window root = DefaultRootWindow(display);
    const Atom clientList = XInternAtom(display, "_NET_CLIENT_LIST", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, root, clientList, 0, 65536, False, XA_WINDOW, &type, &format,
                           &count, &remaining, &data) == Success &&
        data && format == 32) {
        // Xlib hands format-32 data back as an array of long, whatever the server's 32 bits are.
        const auto* list = reinterpret_cast<const unsigned long*>(data);
        windows.assign(list, list + count);
    }
    if (data)
        XFree(data);
    if (!windows.empty())
        return windows;
    // No window manager: the top-level windows are the root's children.
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned int childCount = 0;
    if (XQueryTree(display, root, &rootReturn, &parent, &children, &childCount) && children) {
        windows.assign(children, children + childCount);
        XFree(children);
    }
    return windows;
}

bool takesDeleteWindow(Display* display, Window window, Atom deleteWindow) {
    Atom* protocols = nullptr;
    int count = 0;
    bool takes = false;
    if (XGetWMProtocols(display, window, &protocols, &count) && protocols) {
        for (int i = 0; i < count; ++i)
            takes |= protocols[i] == deleteWindow;
        XFree(protocols);
    }
    return takes;
}

void askToClose(Display* display, Window window) {
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.format = 32;
    // A window listing WM_DELETE_WINDOW is sent the ICCCM message directly, carrying the atom and
    // a timestamp.
    if (takesDeleteWindow(display, window, deleteWindow)) {
        event.xclient.message_type = protocols;
        event.xclient.data.l[0] = static_cast<long>(deleteWindow);
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &event);
        return;
    }
    event.xclient.message_type = XInternAtom(display, "_NET_CLOSE_WINDOW", False);
    event.xclient.data.l[0] = CurrentTime;
    event.xclient.data.l[1] = 2;  // asked by a pager-like program
    // Sent to the root with the substructure masks, so that a window manager selecting them
    // receives it.
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

}  // namespace

int closeX11WindowsTitled(const std::string& title) {
    std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display)
        return 0;
    auto* previous = XSetErrorHandler(ignoreErrors);
    int asked = 0;
    for (Window window : managedWindows(display.get())) {
        // Compares bytes exactly, with no case folding or trimming.
        if (utf8Title(display.get(), window) != title)
            continue;
        askToClose(display.get(), window);
        ++asked;
    }
    // Waits for the server so that errors caused by the sent events arrive while ignoreErrors is
    // still installed.
    XSync(display.get(), False);
    XSetErrorHandler(previous);
    return asked;
}

}  // namespace korvel::desktop
