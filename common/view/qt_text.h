// Conversions between the logic's byte texts and Qt's texts: interface texts are UTF-8;
// bytes from a serial line that are not valid UTF-8 are shown as Latin-1, one character per
// byte. Colours in the 0xBBGGRR form become QColors; system colours give an invalid QColor,
// meaning "keep the style's own colour".
#pragma once

#include <QColor>
#include <QString>
#include <string>

#include "controls/control.h"
#include "view/twips_scale.h"

namespace korvel::view {

QString toQt(const std::string& text);
// A tool tip that shows `text` as it is: a text that Qt would take for markup is escaped.
QString toolTipText(const std::string& text);
// UTF-8 bytes of a Qt text.
std::string fromQt(const QString& text);
// Bytes of a Qt text in the form `like` is shown in: Latin-1 when `like` is shown as Latin-1
// and every character fits, UTF-8 otherwise. An edit of a text from a serial line keeps its
// one byte per character.
std::string fromQt(const QString& text, const std::string& like);
// The QString index of byte offset `offset` in `text` (as toQt converts it), and back.
int qtIndexOf(const std::string& text, long offset);
long byteOffsetIn(const std::string& text, int index);
// Byte offset of QString index `index` when the text is held as UTF-8.
long byteOffsetOf(const QString& text, int index);
// Where two Qt texts differ: the length of their common start and of their common end.
struct EditSpan {
    int start;
    int suffix;
};
EditSpan changedSpan(const QString& before, const QString& after);
// The text after the operator changed its shown form from toQt(`text`) to `edited`: only the
// stretch that changed is converted back, so every byte around it stays as it was.
std::string applyEdit(const std::string& text, const QString& edited);
QColor toQColor(ui::Color color);

}  // namespace korvel::view
