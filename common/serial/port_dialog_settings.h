// The settings part both port dialogs share: the entries of the speed, data bits, parity and
// stop bits boxes, showing a port's settings string in them (the string read by its
// positions from the end, so "9600,n,8,1" and "19200,o,7,1.5" both split right, the parity
// letter in either case), the settings string the boxes make, and centring a dialog on the
// screen. Used by Korvel's serial settings dialog and Dovrel's port dialog; each keeps its
// own controls and texts.
#pragma once

#include <string>

#include "controls/list_controls.h"
#include "controls/window.h"

namespace korvel {

struct SettingsBoxes {
    ui::ListControl& speed;
    ui::ListControl& dataBits;
    ui::ListControl& parity;
    ui::ListControl& stopBits;

    // Fills the four boxes with their entries, in the order the dialogs offer them.
    void fill() const;
    // Shows settings string `s`: speed, parity entry (none for a letter that is no parity),
    // data bits and stop bits.
    void show(const std::string& s) const;
    // Speed, first letter of the parity entry, data bits and stop bits, joined by commas,
    // blanks around each box's text removed.
    std::string settingsText() const;
};

// Places `window` at the centre of a screen of this size (twips), never above or left of it.
void centreOnScreen(ui::Window& window, double screenWidth, double screenHeight);

}  // namespace korvel
