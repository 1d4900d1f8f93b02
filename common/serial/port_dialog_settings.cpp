/*
 * Fills the four settings boxes the port dialogs share, shows a settings string in them and joins
 * them back into one, and centres a dialog window. `show` reads the string by positions counted
 * from its end, so a speed of any length splits right. `fill` must have put the parity entries in
 * before `show`, because `show` picks a parity entry by its first letter. `settingsText` gives
 * back only that first letter.
 */
#include "serial/port_dialog_settings.h"

#include <algorithm>

#include "serial/serial_settings.h"
#include "text/basic_text.h"

namespace korvel {

namespace {

const char* const dataBitsEntries[] = {"4", "5", "6", "7", "8"};
const char* const parityEntries[] = {"Even", "Odd", "None", "Mark", "Space"};
const char* const stopBitsEntries[] = {"1", "1.5", "2"};

}  // namespace

void SettingsBoxes::fill() const {
    speed.clear();
    for (long value : SerialSettings::speeds())
        speed.addItem(text::decimal(value));
    dataBits.clear();
    for (const char* entry : dataBitsEntries)
        dataBits.addItem(entry);
    parity.clear();
    for (const char* entry : parityEntries)
        parity.addItem(entry);
    stopBits.clear();
    for (const char* entry : stopBitsEntries)
        stopBits.addItem(entry);
}

void SettingsBoxes::show(const std::string& s) const {
    const long length = static_cast<long>(s.size());
    // "1.5" stop bits take two characters more than "1" or "2", so every other position moves left
    // by two.
    const long x = text::contains(s, ".") ? 2 : 0;
    // For "9600,n,8,1" (length 10, no point) the speed is the first 4 characters, parity is read
    // at position 6, data bits at 8, and stop bits are the last character.
    speed.setText(text::left(s, length - x - 6));
    // A string too short to hold a letter there selects no parity rather than its first
    // character.
    const long parityAt = length - x - 4;
    const std::string letter = parityAt >= 1 ? text::upper(text::mid(s, parityAt, 1)) : "";
    // Clearing first means a letter that matches no entry leaves no parity selected instead of the
    // previous one.
    parity.setListIndex(-1);
    for (long i = 0; i < parity.listCount() && !letter.empty(); ++i)
        if (text::left(parity.list(i), 1) == letter)
            parity.setListIndex(i);
    dataBits.setText(length - x - 2 >= 1 ? text::mid(s, length - x - 2, 1) : "");
    stopBits.setText(text::right(s, x + 1));
}

std::string SettingsBoxes::settingsText() const {
    return text::trim(speed.text()) + "," + text::left(parity.text(), 1) + "," +
           text::trim(dataBits.text()) + "," + text::trim(stopBits.text());
}

void centreOnScreen(ui::Window& window, double screenWidth, double screenHeight) {
    // A window wider than the screen gets 0 rather than a negative left edge.
    window.setLeft(std::max(0.0, (screenWidth - window.width()) / 2));
    window.setTop(std::max(0.0, (screenHeight - window.height()) / 2));
}

}  // namespace korvel
