// Clickable controls and containers: command button, menu entry, option button, check box
// and frame. A click runs the handler only while the control is enabled (and, for a menu
// entry, visible), as the operator could not click it otherwise.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "controls/control.h"

namespace korvel::ui {

class Button : public Control {
  public:
    using Control::Control;
    const std::string& caption() const { return caption_; }
    void setCaption(std::string v) { assign(caption_, std::move(v)); }
    // A graphical button shows its back colour; a standard one keeps the system face.
    bool graphical() const { return graphical_; }
    void setGraphical(bool v) { assign(graphical_, v); }
    std::function<void()> onClick;
    void click() {
        if (enabled() && visible() && onClick)
            onClick();
    }

  private:
    std::string caption_;
    bool graphical_ = true;
};

class MenuEntry : public Control {
  public:
    using Control::Control;
    const std::string& caption() const { return caption_; }
    void setCaption(std::string v) { assign(caption_, std::move(v)); }
    bool checked() const { return checked_; }
    void setChecked(bool v) { assign(checked_, v); }
    // Entries under this one form its submenu; the view builds the menu bar from them.
    std::vector<MenuEntry*>& children() { return children_; }
    const std::vector<MenuEntry*>& children() const { return children_; }
    void add(MenuEntry& child) { children_.push_back(&child); }
    // A caption of "-" is a separator line.
    bool separator() const { return caption_ == "-"; }
    std::function<void()> onClick;
    void click() {
        if (enabled() && visible() && onClick)
            onClick();
    }

  private:
    std::string caption_;
    bool checked_ = false;
    std::vector<MenuEntry*> children_;
};

class Frame : public Control {
  public:
    using Control::Control;
    const std::string& caption() const { return caption_; }
    void setCaption(std::string v) { assign(caption_, std::move(v)); }

  private:
    std::string caption_;
};

class OptionButton;

// Option buttons of one container: selecting one clears the others.
class OptionGroup {
  public:
    void add(OptionButton& button) { members_.push_back(&button); }
    const std::vector<OptionButton*>& members() const { return members_; }

  private:
    std::vector<OptionButton*> members_;
};

class OptionButton : public Control {
  public:
    explicit OptionButton(std::string name = {}, OptionGroup* group = nullptr)
        : Control(std::move(name)), group_(group) {
        if (group_)
            group_->add(*this);
    }
    const std::string& caption() const { return caption_; }
    void setCaption(std::string v) { assign(caption_, std::move(v)); }
    bool value() const { return value_; }
    // Selecting clears the other members of the group; the click handler runs when the value
    // becomes true, as the platform raises it for a programmatic selection too.
    void setValue(bool v);
    void click() {
        if (enabled() && visible())
            setValue(true);
    }
    std::function<void()> onClick;

  private:
    void clearQuietly() { assign(value_, false); }
    std::string caption_;
    bool value_ = false;
    OptionGroup* group_;
};

class CheckBox : public Control {
  public:
    using Control::Control;
    enum State { Unchecked = 0, Checked = 1, Grayed = 2 };
    const std::string& caption() const { return caption_; }
    void setCaption(std::string v) { assign(caption_, std::move(v)); }
    int value() const { return value_; }
    // Raises the click handler when the value changes, as the platform does.
    void setValue(int v) {
        if (assign(value_, v) && onClick)
            onClick();
    }
    // The operator's click toggles between unchecked and checked.
    void click() {
        if (enabled() && visible())
            setValue(value_ == Checked ? Unchecked : Checked);
    }
    std::function<void()> onClick;

  private:
    std::string caption_;
    int value_ = Unchecked;
};

inline void OptionButton::setValue(bool v) {
    if (!v) {
        clearQuietly();
        return;
    }
    if (group_)
        for (OptionButton* other : group_->members())
            if (other != this)
                other->clearQuietly();
    const bool wasSet = value_;
    assign(value_, true);
    if (!wasSet && onClick)
        onClick();
}

}  // namespace korvel::ui
