/*
 * Links the key watcher to a label and a timer: a key press while every watched key is down sets
 * the label and starts the timer, whose second tick restores the label.
 */
#include "keys/hotkey_go.h"

namespace korvel::keys {

HotkeyGo::HotkeyGo(CVKeys& watcher, ui::Label& lbl5, Timer& timer4) : lbl5_(lbl5), timer4_(timer4) {
    timer4_.setInterval(resetIntervalMs);
    timer4_.setOnTick([this] { tick(); });
    watcher.VKeyDown = [this, &watcher](std::int16_t, std::int32_t) {
        if (watcher.allDown())
            go();
    };
}

void HotkeyGo::go() {
    lbl5_.setCaption("7");
    toggle_ = false;
    timer4_.setEnabled(true);
}

void HotkeyGo::tick() {
    toggle_ = !toggle_;
    if (toggle_)
        return;
    lbl5_.setCaption("5");
    timer4_.setEnabled(false);
}

}  // namespace korvel::keys
