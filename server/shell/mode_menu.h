// The "Mode" menu of Dovrel: one entry per operating mode in the menu's order, with
// separators, and the line settings each mode needs. Exactly one mode entry carries the check
// mark; none when the mode is 0 or out of range. After a last separator, the checkable entry
// that lets the radio report its changes by itself (frm_Dovrel handles its click). Held by
// frm_Dovrel.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "controls/buttons.h"

namespace dovrel {

struct ModeEntryInfo {
    int mode;
    const char* name;
    const char* caption;
    bool nullDiscardAtStart;
    bool nullDiscardFromMenu;
};

// The entries of modes 1 to 11 and the separators, in menu order.
const std::vector<ModeEntryInfo>& modeEntries();

class ModeMenu {
  public:
    explicit ModeMenu(std::function<void(int mode)> onChoose);

    korvel::ui::MenuEntry mnuMode{"mnuMode"};
    korvel::ui::MenuEntry mnuRadioReports{"mnuRadioReports"};
    // The entry of `mode`, or nullptr for 0 and out-of-range modes.
    korvel::ui::MenuEntry* entry(int mode);
    const ModeEntryInfo* info(int mode) const;
    // Checks the entry of `mode` and unchecks all others.
    void checkOnly(int mode);
    bool anyChecked() const;

  private:
    std::vector<std::unique_ptr<korvel::ui::MenuEntry>> entries_;
    std::array<korvel::ui::MenuEntry*, 12> byMode_{};
    korvel::ui::MenuEntry reportsSeparator_{""};
};

}  // namespace dovrel
