// Status bar with panels found by key (and by 1-based index, as the platform numbers them).
// Writing to a key that has no panel does nothing.
#pragma once

#include <string>
#include <vector>

#include "controls/control.h"

namespace korvel::ui {

class StatusBar : public Control {
  public:
    struct Panel {
        std::string key;
        std::string text;
        double width = 1440;  // twips
        std::string toolTip;
    };
    using Control::Control;

    void addPanel(std::string key, std::string text = {}, double width = 1440);
    bool hasPanel(const std::string& key) const { return find(key) != nullptr; }
    std::string panelText(const std::string& key) const;
    void setPanelText(const std::string& key, std::string text);
    void setPanelToolTip(const std::string& key, std::string toolTip);
    // 1-based index.
    std::string panelText(long index) const;
    void setPanelText(long index, std::string text);
    const std::vector<Panel>& panels() const { return panels_; }

  private:
    const Panel* find(const std::string& key) const;
    Panel* find(const std::string& key);
    std::vector<Panel> panels_;
};

}  // namespace korvel::ui
