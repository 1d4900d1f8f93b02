/*
 * Keeps a list's entries and selected index consistent: inserts and removals shift the selection
 * so it stays on the same entry, and setListIndex, which setText also uses for lists, is the only
 * method here that raises onClick.
 */
#include "controls/list_controls.h"

namespace korvel::ui {

void ListControl::addItem(std::string text, long index) {
    // An index of -1, one past the end or equal to the count appends.
    auto at = (index < 0 || index > listCount()) ? entries_.end() : entries_.begin() + index;
    // Inserting at or before the selection moves it along: with entry 2 selected, an insert at 1
    // makes it 3.
    if (listIndex_ >= 0 && at - entries_.begin() <= listIndex_)
        ++listIndex_;
    entries_.insert(at, Entry{std::move(text), 0});
    changed();
}

void ListControl::removeItem(long index) {
    if (index < 0 || index >= listCount())
        return;
    entries_.erase(entries_.begin() + index);
    // Removing the selected entry leaves nothing selected, without raising onClick.
    if (listIndex_ == index)
        listIndex_ = -1;
    else if (listIndex_ > index)
        --listIndex_;
    changed();
}

void ListControl::clear() {
    entries_.clear();
    listIndex_ = -1;
    // An editable combo keeps its typed text.
    if (kind_ != Kind::EditableCombo)
        editText_.clear();
    changed();
}

std::string ListControl::list(long index) const {
    if (index < 0 || index >= listCount())
        return {};
    return entries_[static_cast<std::size_t>(index)].text;
}

long ListControl::itemData(long index) const {
    if (index < 0 || index >= listCount())
        return 0;
    return entries_[static_cast<std::size_t>(index)].itemData;
}

void ListControl::setItemData(long index, long data) {
    if (index < 0 || index >= listCount())
        return;
    assign(entries_[static_cast<std::size_t>(index)].itemData, data);
}

void ListControl::setListIndex(long index) {
    if (index < -1 || index >= listCount())
        index = -1;
    if (index == listIndex_)
        return;
    listIndex_ = index;
    // The field takes the entry's text directly, so onChange is not raised.
    if (index >= 0 && kind_ == Kind::EditableCombo)
        editText_ = list(index);
    changed();
    if (onClick)
        onClick();
}

std::string ListControl::text() const {
    if (kind_ == Kind::EditableCombo)
        return editText_;
    return list(listIndex_);
}

void ListControl::setText(const std::string& text) {
    if (kind_ == Kind::EditableCombo) {
        if (assign(editText_, text) && onChange)
            onChange();
        return;
    }
    // Text with no matching entry leaves the selection as it is.
    long index = indexOf(text);
    if (index >= 0)
        setListIndex(index);
}

long ListControl::indexOf(const std::string& text) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].text == text)
            return static_cast<long>(i);
    return -1;
}

}  // namespace korvel::ui
