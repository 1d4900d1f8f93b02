#include "controls/text_controls.h"

#include <algorithm>

namespace korvel::ui {

void TextControl::setText(std::string text) {
    if (text == text_)
        return;
    text_ = std::move(text);
    changed();
    if (onChange)
        onChange();
}

void TextBox::setText(std::string text) {
    selStart_ = 0;
    selLength_ = 0;
    TextControl::setText(std::move(text));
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
    const long caret = selStart_ + static_cast<long>(replacement.size());
    TextControl::setText(std::move(updated));
    selStart_ = caret;
    selLength_ = 0;
    clampSelection();
    changed();
}

void TextBox::typeKey(int keyAscii) {
    if (onKeyPress)
        onKeyPress(keyAscii);
    if (keyAscii == 0 || locked_)
        return;
    if (keyAscii == 8) {
        clampSelection();
        if (selLength_ == 0 && selStart_ > 0) {
            selStart_ -= 1;
            selLength_ = 1;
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
    TextControl::setText(std::move(text));
    selStart_ = caret;
    selLength_ = 0;
    clampSelection();
    changed();
}

}  // namespace korvel::ui
