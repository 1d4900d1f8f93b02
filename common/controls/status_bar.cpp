/*
 * Keeps status bar panels in the order added and finds them by key with a linear search that
 * returns the first match; writes to an unknown key or to an index outside 1 to the panel count do
 * nothing.
 */
#include "controls/status_bar.h"

namespace korvel::ui {

// Keys are not checked for duplicates, so a second panel with a key already in use is never found
// by key.
void StatusBar::addPanel(std::string key, std::string text, double width) {
    panels_.push_back(Panel{std::move(key), std::move(text), width, {}});
    changed();
}

const StatusBar::Panel* StatusBar::find(const std::string& key) const {
    for (const auto& panel : panels_)
        if (panel.key == key)
            return &panel;
    return nullptr;
}

StatusBar::Panel* StatusBar::find(const std::string& key) {
    for (auto& panel : panels_)
        if (panel.key == key)
            return &panel;
    return nullptr;
}

std::string StatusBar::panelText(const std::string& key) const {
    const Panel* panel = find(key);
    return panel ? panel->text : std::string{};
}

void StatusBar::setPanelText(const std::string& key, std::string text) {
    if (Panel* panel = find(key))
        assign(panel->text, std::move(text));
}

void StatusBar::setPanelToolTip(const std::string& key, std::string toolTip) {
    if (Panel* panel = find(key))
        assign(panel->toolTip, std::move(toolTip));
}

std::string StatusBar::panelText(long index) const {
    // Index 1 maps to the first panel.
    if (index < 1 || index > static_cast<long>(panels_.size()))
        return {};
    return panels_[static_cast<std::size_t>(index - 1)].text;
}

void StatusBar::setPanelText(long index, std::string text) {
    if (index < 1 || index > static_cast<long>(panels_.size()))
        return;
    assign(panels_[static_cast<std::size_t>(index - 1)].text, std::move(text));
}

}  // namespace korvel::ui
