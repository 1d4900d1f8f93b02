// The servers' go routine and its reset, driven by the key watcher: when every watched key is
// down (Ctrl and F11), the go item lbl5 becomes "7" and Timer4 (500 ms) is enabled; on its
// second tick Timer4 sets lbl5 back to "5" and stops itself. The label and the timer belong to
// the server's window (Dovrel, Dovrel1); this object connects them to the watcher.
#pragma once

#include "clock/timer.h"
#include "controls/text_controls.h"
#include "keys/cv_keys.h"

namespace korvel::keys {

class HotkeyGo {
  public:
    static constexpr int resetIntervalMs = 500;

    // Takes the watcher's VKeyDown and the timer's tick handler; sets the timer to 500 ms.
    HotkeyGo(CVKeys& watcher, ui::Label& lbl5, Timer& timer4);
    // The go routine: lbl5 := "7", Timer4 (re)started.
    void go();
    // Timer4's tick.
    void tick();

  private:
    ui::Label& lbl5_;
    Timer& timer4_;
    bool toggle_ = false;
};

}  // namespace korvel::keys
