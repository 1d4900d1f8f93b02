/*
 * Converts texts and positions between a multi-line box's CR LF form and the LF-only form the Qt
 * widget shows. toDisplay and fromDisplay rewrite the line breaks. displayIndex and controlOffset
 * map positions across that rewrite and use qtIndexOf and byteOffsetIn for the step between UTF-8
 * bytes and QString indices. applyDisplayEdit locates the changed stretch with changedSpan and
 * rewrites only that stretch.
 */
#include "view/multiline_text.h"

#include "view/qt_text.h"

namespace korvel::view {

std::string toDisplay(const std::string& text) {
    std::string display;
    display.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // For example, "a\r\nb\rc" displays as "a\nb\nc": CR LF and a lone CR each become one LF.
        if (text[i] == '\r') {
            display += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            display += text[i];
        }
    }
    return display;
}

std::string fromDisplay(const std::string& display) {
    std::string text;
    // The extra sixteenth reserves room for the CRs that will be added.
    text.reserve(display.size() + display.size() / 16);
    for (char c : display) {
        if (c == '\n')
            text += '\r';
        text += c;
    }
    return text;
}

int displayIndex(const std::string& text, long offset) {
    if (offset < 0)
        offset = 0;
    if (static_cast<std::size_t>(offset) > text.size())
        offset = static_cast<long>(text.size());
    // A caret between CR and LF counts as after the line break.
    const std::size_t displayOffset =
        toDisplay(text.substr(0, static_cast<std::size_t>(offset))).size();
    return qtIndexOf(toDisplay(text), static_cast<long>(displayOffset));
}

long controlOffset(const std::string& text, int index) {
    const std::string display = toDisplay(text);
    const long displayOffset = byteOffsetIn(display, index);
    long seen = 0;
    std::size_t i = 0;
    // Walks the control's text and counts displayed characters, with CR LF counting as one. For
    // "a\r\nb", index 2 stops at byte 3, just after the LF.
    while (i < text.size() && seen < displayOffset) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        ++i;
        ++seen;
    }
    return static_cast<long>(i);
}

std::string applyDisplayEdit(const std::string& text, const QString& edited) {
    const QString shown = toQt(toDisplay(text));
    const EditSpan span = changedSpan(shown, edited);
    const long from = controlOffset(text, span.start);
    // The stretch ends suffix characters before the end of the shown text, and both ends are
    // mapped back to control bytes.
    const long to = controlOffset(text, static_cast<int>(shown.size()) - span.suffix);
    const QString inserted = edited.mid(span.start, edited.size() - span.start - span.suffix);
    std::string result = text;
    result.replace(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from),
                   fromDisplay(fromQt(inserted, text)));
    return result;
}

}  // namespace korvel::view
