// The program entry of Dovrel1: a single instance (a second start beeps, warns "The program is
// already running" and ends before its wait), then a 2 s wait before the main window loads.
// Close requests on the title end the program, also during the wait. main() holds one; tests
// drive it with the fake title service, recorded messages and the manual clock.
#pragma once

#include <functional>

#include "clock/timer.h"
#include "desktop/title_service.h"
#include "messages/messages.h"

namespace korvel::relay {

class Module1 {
  public:
    static constexpr int startDelayMs = 2000;
    static constexpr const char* title = "Dovrel1";

    Module1(Clock& clock, desktop::TitleService& titleService, Messages& messages);

    // Returns false when another instance runs: the warning is shown and the program ends when
    // it is answered. Without a bus (busAvailable false) there is no title to own.
    bool Main(bool busAvailable = true);

    // Loads and shows the main window (after the wait).
    std::function<void()> loadMainWindow;
    // Asks the loaded main window to close; when nothing is loaded yet the program ends.
    std::function<void()> closeMainWindow;
    // The program ends.
    std::function<void()> endProgram;

  private:
    void closeRequested();

    desktop::TitleService& titleService_;
    Messages& messages_;
    Timer startDelay_;
    bool loaded_ = false;
};

}  // namespace korvel::relay
