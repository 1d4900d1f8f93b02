// Controls that hold a text: the label (its text is the caption) and the text box (text,
// caret and selection, key handling). Both raise a change event only when the text really
// changes; windows use them as working storage as well as for display, and the link binds
// to them by their text.
#pragma once

#include <functional>
#include <string>

#include "controls/control.h"

namespace korvel::ui {

class TextControl : public Control {
  public:
    using Control::Control;
    const std::string& text() const { return text_; }
    // Replaces the text; raises the change event when it differs from the old one.
    virtual void setText(std::string text);
    std::function<void()> onChange;

  protected:
    // The text has changed: tells the view and raises the change event.
    void raiseChange();
    std::string text_;
};

class Label : public TextControl {
  public:
    using TextControl::TextControl;
    const std::string& caption() const { return text(); }
    void setCaption(std::string caption) { setText(std::move(caption)); }
    // Called when the operator clicks the label.
    std::function<void()> onClick;
    void click() {
        if (enabled() && onClick)
            onClick();
    }
};

class TextBox : public TextControl {
  public:
    using TextControl::TextControl;

    // Replaces the text; the caret goes to the start, as the platform's text box does. The same
    // text with the caret already at the start is no change (the view is not told).
    void setText(std::string text) override;

    // Caret position (0 = before the first character) and selection length.
    long selStart() const { return selStart_; }
    long selLength() const { return selLength_; }
    void setSelStart(long start);
    void setSelLength(long length);
    std::string selText() const;
    // Replaces the selection (or inserts at the caret) and puts the caret after the new text.
    void setSelText(const std::string& replacement);
    void selectAll() { setSelStart(0), setSelLength(static_cast<long>(text_.size())); }
    void moveCaretToEnd() { setSelStart(static_cast<long>(text_.size())); }

    bool multiLine() const { return multiLine_; }
    void setMultiLine(bool v) { assign(multiLine_, v); }
    bool locked() const { return locked_; }
    void setLocked(bool v) { assign(locked_, v); }

    // The operator typed a character: onKeyPress may change or swallow it (set it to 0); what
    // is left is inserted at the caret (a backspace deletes the selection or the character
    // before the caret). A locked box only runs the handler.
    void typeKey(int keyAscii);
    // A key went down (key code as the platform names keys, shift state bits).
    void pressKeyDown(int keyCode, int shift = 0) {
        if (onKeyDown)
            onKeyDown(keyCode, shift);
    }
    // The operator edited the text in place (the view reports the whole new text and caret).
    void editedByUser(std::string text, long caret);

    std::function<void(int& keyAscii)> onKeyPress;
    std::function<void(int keyCode, int shift)> onKeyDown;

  private:
    void clampSelection();
    // New text with the caret at `caret`, the change event raised when the text differs.
    void replaceText(std::string text, long caret);
    long selStart_ = 0;
    long selLength_ = 0;
    bool multiLine_ = false;
    bool locked_ = false;
};

}  // namespace korvel::ui
