// Multi-line text boxes keep line breaks as CR LF, as the platform's text box does; Qt's text
// widgets use LF. These convert texts and positions between the two forms.
#pragma once

#include <QString>
#include <string>

namespace korvel::view {

// CR LF and a lone CR become LF.
std::string toDisplay(const std::string& text);
// Every LF becomes CR LF.
std::string fromDisplay(const std::string& display);
// Position in the displayed form (in Qt characters) of byte offset `offset` of `text`.
int displayIndex(const std::string& text, long offset);
// Byte offset in `text` of position `index` of its displayed form.
long controlOffset(const std::string& text, int index);
// The text after the operator changed its displayed form to `edited`: the changed stretch
// comes back with CR LF line breaks, every other byte (lone CRs and LFs from a serial line
// included) stays as it was.
std::string applyDisplayEdit(const std::string& text, const QString& edited);

}  // namespace korvel::view
