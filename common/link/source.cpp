/*
 * Serves a map from item names to ItemLabels as the TopicHandler of one address, with pointers
 * kept both ways between each label and its source. A label's setText reports a real change to its
 * source, which announces it only while started. Pokes go through the same setText, so a poked
 * value is announced too. Destroying either side clears the other's pointer to it.
 */
#include "link/source.h"

namespace korvel::link {

ItemLabel::~ItemLabel() {
    if (source_)
        source_->forget(*this);
}

void ItemLabel::setText(std::string text) {
    // Setting the same text again does nothing: no change event, no announcement and no onChange.
    if (text == text_)
        return;
    text_ = std::move(text);
    changed();
    if (source_)
        source_->itemChanged(*this);
    if (onChange)
        onChange();
}

Source::Source(Transport& transport, std::string application, std::string topic)
    : transport_(transport), address_{std::move(application), std::move(topic)} {}

Source::~Source() {
    stop();
    // Clearing each label's pointer keeps a label that outlives the source from calling forget on
    // it.
    for (auto& [name, item] : items_)
        item.label->source_ = nullptr;
}

void Source::addItem(ItemLabel& label, bool takesPokes) {
    if (label.source_ && label.source_ != this)
        label.source_->forget(label);
    label.source_ = this;
    // A second label with the same name replaces the first in the map; forget compares the label
    // pointer, so the replaced label's later destruction leaves the new entry alone.
    items_[label.name()] = Item{&label, takesPokes};
}

Failure Source::start() {
    if (started_)
        return std::nullopt;
    if (auto failure = transport_.publish(address_, *this))
        return failure;
    started_ = true;
    return std::nullopt;
}

void Source::stop() {
    if (!started_)
        return;
    started_ = false;
    transport_.withdraw(address_);
}

void Source::itemChanged(const ItemLabel& label) {
    if (started_)
        transport_.announce(address_, label.name(), label.text());
}

void Source::forget(const ItemLabel& label) {
    auto it = items_.find(label.name());
    if (it != items_.end() && it->second.label == &label)
        items_.erase(it);
}

std::optional<std::string> Source::request(const std::string& item) {
    auto it = items_.find(item);
    if (it == items_.end())
        return std::nullopt;
    return it->second.label->text();
}

void Source::execute(const std::string& command) {
    if (onExecute)
        onExecute(command);
}

bool Source::poke(const std::string& item, const std::string& value) {
    auto it = items_.find(item);
    if (it == items_.end() || !it->second.takesPokes)
        return false;
    // The poke goes through setText, so an unchanged value triggers no announcement, yet onPoke
    // still runs.
    it->second.label->setText(value);
    if (onPoke)
        onPoke(item);
    return true;
}

}  // namespace korvel::link
