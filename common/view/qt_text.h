// Conversions between the logic's byte texts and Qt's texts: interface texts are UTF-8;
// bytes from a serial line that are not valid UTF-8 are shown as Latin-1, one character per
// byte. Colours in the 0xBBGGRR form become QColors; system colours give an invalid QColor,
// meaning "keep the style's own colour".
#pragma once

#include <QColor>
#include <QString>
#include <string>

#include "controls/control.h"

namespace korvel::view {

QString toQt(const std::string& text);
std::string fromQt(const QString& text);
// The QString index of byte offset `offset` in `text` (as toQt converts it), and back.
int qtIndexOf(const std::string& text, long offset);
long byteOffsetOf(const QString& text, int index);
QColor toQColor(ui::Color color);
// Whole pixels for a length in twips.
inline int pixels(double twips) {
    return static_cast<int>(twips / ui::twipsPerPixel + 0.5);
}
inline double twips(int pixels) {
    return pixels * ui::twipsPerPixel;
}

}  // namespace korvel::view
