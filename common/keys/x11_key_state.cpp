/*
 * Answers the key watcher's three questions from an X display opened at construction. A key query
 * turns a virtual-key code into one or more key symbols, maps each symbol to the display's key
 * code and tests that code's bit in a keymap snapshot. The foreground process is found by reading
 * the root window's active-window property and then that window's process-id property. For the
 * time of that query, X errors only make the reads fail. Without a display, every query gives the
 * empty answer.
 */
#include "keys/x11_key_state.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <vector>

namespace korvel::keys {

namespace {

Display* asDisplay(void* display) {
    return static_cast<Display*>(display);
}

// The active window may be destroyed between reading its id and reading its properties; Xlib's
// default error handler would end the program for that. While one is in place, errors only
// make the reads fail.
int ignoreErrors(Display*, XErrorEvent*) {
    return 0;
}

class IgnoredErrors {
  public:
    // Installs the quiet handler for this object's lifetime and keeps the previous one so it can
    // be restored.
    explicit IgnoredErrors(Display* display) : display_(display) {
        previous_ = XSetErrorHandler(ignoreErrors);
    }
    ~IgnoredErrors() {
        // Waits until the requests made under the quiet handler are processed, so their errors
        // arrive before the old handler is back.
        XSync(display_, False);
        XSetErrorHandler(previous_);
    }
    IgnoredErrors(const IgnoredErrors&) = delete;
    IgnoredErrors& operator=(const IgnoredErrors&) = delete;

  private:
    Display* display_;
    int (*previous_)(Display*, XErrorEvent*) = nullptr;
};

// The key symbols that stand for a virtual-key code.
std::vector<KeySym> symbolsOf(int vKey) {
    // Letters and digits map by offset: 'C' (67) gives XK_a + 2, the lowercase symbol.
    if (vKey >= 'A' && vKey <= 'Z')
        return {static_cast<KeySym>(XK_a + (vKey - 'A'))};
    if (vKey >= '0' && vKey <= '9')
        return {static_cast<KeySym>(XK_0 + (vKey - '0'))};
    // Function keys: 0x70 is F1, so 122 (0x7A) gives XK_F1 + 10, which is F11.
    if (vKey >= 0x70 && vKey <= 0x87)
        return {static_cast<KeySym>(XK_F1 + (vKey - 0x70))};
    if (vKey >= 0x60 && vKey <= 0x69)
        return {static_cast<KeySym>(XK_KP_0 + (vKey - 0x60))};
    switch (vKey) {
        case 0x08:
            return {XK_BackSpace};
        case 0x09:
            return {XK_Tab};
        case 0x0D:
            return {XK_Return, XK_KP_Enter};
        case 0x10:
            return {XK_Shift_L, XK_Shift_R};
        // The generic modifier codes accept either side; the 0xA0..0xA5 codes below name one side
        // only.
        case 0x11:
            return {XK_Control_L, XK_Control_R};
        case 0x12:
            return {XK_Alt_L, XK_Alt_R};
        case 0x13:
            return {XK_Pause};
        case 0x14:
            return {XK_Caps_Lock};
        case 0x1B:
            return {XK_Escape};
        case 0x20:
            return {XK_space};
        case 0x21:
            return {XK_Prior};
        case 0x22:
            return {XK_Next};
        case 0x23:
            return {XK_End};
        case 0x24:
            return {XK_Home};
        case 0x25:
            return {XK_Left};
        case 0x26:
            return {XK_Up};
        case 0x27:
            return {XK_Right};
        case 0x28:
            return {XK_Down};
        case 0x2D:
            return {XK_Insert};
        case 0x2E:
            return {XK_Delete};
        case 0x5B:
            return {XK_Super_L};
        case 0x5C:
            return {XK_Super_R};
        case 0xA0:
            return {XK_Shift_L};
        case 0xA1:
            return {XK_Shift_R};
        case 0xA2:
            return {XK_Control_L};
        case 0xA3:
            return {XK_Control_R};
        case 0xA4:
            return {XK_Alt_L};
        case 0xA5:
            return {XK_Alt_R};
        // Codes with no mapping give no symbols, so isKeyDown reports them up.
        default:
            return {};
    }
}

}  // namespace

X11KeyState::X11KeyState() {
    display_ = XOpenDisplay(nullptr);
}

X11KeyState::~X11KeyState() {
    if (display_)
        XCloseDisplay(asDisplay(display_));
}

bool X11KeyState::isKeyDown(int virtualKey) {
    if (!display_)
        return false;
    Display* display = asDisplay(display_);
    // XQueryKeymap fills 32 bytes, one bit for each key code from 0 to 255.
    char keys[32];
    XQueryKeymap(display, keys);
    for (KeySym symbol : symbolsOf(virtualKey)) {
        const KeyCode code = XKeysymToKeycode(display, symbol);
        // Key code 0 means no key on this keyboard produces the symbol. Bit test example: code 37
        // is byte 4, bit 5.
        if (code != 0 && (keys[code / 8] & (1 << (code % 8))))
            return true;
    }
    return false;
}

std::optional<long> X11KeyState::foregroundProcessId() {
    if (!display_)
        return std::nullopt;
    Display* display = asDisplay(display_);
    IgnoredErrors ignored(display);
    auto readWindowProperty = [display](Window window, const char* name,
                                        Atom type) -> std::optional<unsigned long> {
        // With only_if_exists True, a name the server has never seen gives None rather than a new
        // atom, so no window can carry the property.
        const Atom property = XInternAtom(display, name, True);
        if (property == None)
            return std::nullopt;
        Atom actualType = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        // Asks for one item of the given type; a different actual type returns zero items, and
        // value stays empty.
        if (XGetWindowProperty(display, window, property, 0, 1, False, type, &actualType, &format,
                               &count, &after, &data) != Success)
            return std::nullopt;
        std::optional<unsigned long> value;
        if (data && count == 1 && format == 32)
            value = *reinterpret_cast<unsigned long*>(data);
        if (data)
            XFree(data);
        return value;
    };
    const auto active =
        readWindowProperty(DefaultRootWindow(display), "_NET_ACTIVE_WINDOW", XA_WINDOW);
    // A zero id means no window is active.
    if (!active || *active == 0)
        return std::nullopt;
    const auto pid = readWindowProperty(static_cast<Window>(*active), "_NET_WM_PID", XA_CARDINAL);
    if (!pid)
        return std::nullopt;
    return static_cast<long>(*pid);
}

long X11KeyState::currentProcessId() {
    return static_cast<long>(::getpid());
}

}  // namespace korvel::keys
