// Combo box and list box: entries with item data, the selected index and the text. Setting
// the index (by the operator or the program) raises the click handler when it changes, as the
// platform does; a combo box with an editable field also has its own text.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "controls/control.h"

namespace korvel::ui {

class ListControl : public Control {
  public:
    struct Entry {
        std::string text;
        long itemData = 0;
    };
    enum class Kind { List, EditableCombo, DropDownList };

    explicit ListControl(std::string name = {}, Kind kind = Kind::List)
        : Control(std::move(name)), kind_(kind) {}

    Kind kind() const { return kind_; }
    // Appends, or inserts before `index` when it is within the list.
    void addItem(std::string text, long index = -1);
    void removeItem(long index);
    void clear();
    long listCount() const { return static_cast<long>(entries_.size()); }
    // Text of entry `index`; empty outside the list.
    std::string list(long index) const;
    long itemData(long index) const;
    void setItemData(long index, long data);
    const std::vector<Entry>& entries() const { return entries_; }

    // -1 when nothing is selected.
    long listIndex() const { return listIndex_; }
    // Out-of-range values select nothing.
    void setListIndex(long index);
    // The selected entry's text; an editable combo shows its own text.
    std::string text() const;
    // An editable combo takes any text; a list selects the first entry with exactly that text.
    void setText(const std::string& text);
    // Index of the first entry with exactly this text, or -1.
    long indexOf(const std::string& text) const;

    std::function<void()> onClick;
    std::function<void()> onChange;

  private:
    Kind kind_;
    std::vector<Entry> entries_;
    long listIndex_ = -1;
    std::string editText_;
};

}  // namespace korvel::ui
