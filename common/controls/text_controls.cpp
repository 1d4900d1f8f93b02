#include "controls/text_controls.h"

#include <algorithm>

namespace korvel::ui {

void TextControl::setText(std::string text) {
    if (text == text_)
        return;
    text_ = std::move(text);
    raiseChange();
}

void TextControl::raiseChange() {
    changed();
    if (onChange)
        onChange();
}

void TextBox::setText(std::string text) {
    // The same text with the caret already at the start changes nothing: the view is not told.
    const bool caretMoves = selStart_ != 0 || selLength_ != 0;
    selStart_ = 0;
    selLength_ = 0;
    if (text != text_)
        TextControl::setText(std::move(text));
    else if (caretMoves)
        changed();
}

void TextBox::replaceText(std::string text, long caret) {
    // The caret is in place before the change event runs, so a handler sees where it is and
    // may move it or set another text without being overridden afterwards.
    const bool different = text != text_;
    text_ = std::move(text);
    selStart_ = caret;
    selLength_ = 0;
    clampSelection();
    if (different)
        raiseChange();
    else
        changed();
}

void TextBox::clampSelection() {
    const long size = static_cast<long>(text_.size());
    selStart_ = std::clamp(selStart_, 0L, size);
    selLength_ = std::clamp(selLength_, 0L, size - selStart_);
}

void TextBox::setSelStart(long start) {
    selStart_ = start;
    selLength_ = 0;
    clampSelection();
    changed();
}

void TextBox::setSelLength(long length) {
    selLength_ = length;
    clampSelection();
    changed();
}

std::string TextBox::selText() const {
    return text_.substr(static_cast<std::size_t>(selStart_), static_cast<std::size_t>(selLength_));
}

void TextBox::setSelText(const std::string& replacement) {
    clampSelection();
    std::string updated = text_;
    updated.replace(static_cast<std::size_t>(selStart_), static_cast<std::size_t>(selLength_),
                    replacement);
    replaceText(std::move(updated), selStart_ + static_cast<long>(replacement.size()));
}

void TextBox::typeKey(int keyAscii) {
    if (onKeyPress)
        onKeyPress(keyAscii);
    if (keyAscii == 0 || locked_)
        return;
    if (keyAscii == 8) {
        clampSelection();
        if (selLength_ == 0 && selStart_ > 0) {
            // A line break of a multi-line box goes as one: CR LF together.
            const auto at = static_cast<std::size_t>(selStart_);
            const bool lineBreak =
                multiLine_ && at >= 2 && text_[at - 1] == '\n' && text_[at - 2] == '\r';
            selLength_ = lineBreak ? 2 : 1;
            selStart_ -= selLength_;
        }
        setSelText("");
        return;
    }
    if (keyAscii == 13 && multiLine_) {
        setSelText("\r\n");
        return;
    }
    if (keyAscii == 13 || keyAscii == 10)
        return;  // a single-line box takes no line break
    setSelText(std::string(1, static_cast<char>(keyAscii)));
}

void TextBox::editedByUser(std::string text, long caret) {
    replaceText(std::move(text), caret);
}

}  // namespace korvel::ui
