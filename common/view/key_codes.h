// Qt key events in the platform's terms: key codes (letters and digits as their upper-case
// character codes, F1 = 112 ... F12 = 123, Return 13, Escape 27, arrows 37 to 40, Delete 46),
// shift-state bits (1 Shift, 2 Ctrl, 4 Alt) and the typed character of a key press.
#pragma once

#include <QKeyEvent>

namespace korvel::view {

int platformKeyCode(int qtKey);
int shiftState(Qt::KeyboardModifiers modifiers);
// The character a key press types (13 for Return, 8 for Backspace), or -1 when it types
// nothing the text box should take (caret keys, Delete, Tab, shortcuts with Ctrl or Alt).
int typedCharacter(const QKeyEvent& event);

}  // namespace korvel::view
