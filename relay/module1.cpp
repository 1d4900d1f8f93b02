/*
 * Starts Dovrel1: Main claims the program title on the bus, then arms a start delay that calls
 * loadMainWindow. A close request before loading cancels the delay and ends the program; after
 * loading, it asks the main window to close.
 */
#include "relay/module1.h"

namespace korvel::relay {

Module1::Module1(Clock& clock, desktop::TitleService& titleService, Messages& messages)
    : titleService_(titleService), messages_(messages), startDelay_(clock, startDelayMs) {
    startDelay_.setOnTick([this] {
        // Disabled on its first tick, so the main window loads only once.
        startDelay_.setEnabled(false);
        loaded_ = true;
        if (loadMainWindow)
            loadMainWindow();
    });
}

bool Module1::Main(bool busAvailable) {
    // Without a bus nobody can own the title: the program runs without it.
    if (busAvailable && !titleService_.claim(title)) {
        messages_.beep();
        messages_.show("The program is already running", "Warning", style::exclamation,
                       [this](Answer) {
                           if (endProgram)
                               endProgram();
                       });
        return false;
    }
    titleService_.onClose = [this] { closeRequested(); };
    startDelay_.setEnabled(true);
    return true;
}

void Module1::closeRequested() {
    if (loaded_) {
        if (closeMainWindow)
            closeMainWindow();
        return;
    }
    startDelay_.setEnabled(false);
    if (endProgram)
        endProgram();
}

}  // namespace korvel::relay
