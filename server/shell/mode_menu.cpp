/*
 * Builds the Mode menu from a fixed table where each mode 1 to 11 appears once and mode-0 rows
 * captioned "-" are separators. The constructor turns each row into an owned entry, wires the mode
 * rows to the caller's callback and indexes them by mode number. It then appends a separator and
 * the radio-reports entry. Lookups and check marks go through that index or the table.
 */
#include "shell/mode_menu.h"

namespace dovrel {

const std::vector<ModeEntryInfo>& modeEntries() {
    // Built once, on the first call, so info() can return pointers into it that stay valid.
    static const std::vector<ModeEntryInfo> entries = {
        {11, "mnu_dx4win_stelvo", "DX4Win as Stelvo", false, false},
        {0, "", "-", false, false},
        {2, "mnuKenwood", "Kenwood", true, true},
        {1, "mnuDX4Win", "DX4Win with Kenwood", true, true},
        {0, "", "-", false, false},
        {5, "mnu_FT2000", "Yaesu FT-2000", true, true},
        {4, "mnu_dx4win_ft2000", "DX4Win with FT-2000", true, true},
        {0, "", "-", false, false},
        {8, "mnu_IC7800", "ICOM IC-7800", false, false},
        {9, "mnu_DX4Win_IC7800", "DX4Win with IC-7800", false, false},
        {0, "", "-", false, false},
        {6, "mnu_IC7000", "ICOM IC-7000", false, false},
        {7, "mnu_DX4Win_IC7000", "DX4Win with IC-7000", false, false},
        {0, "", "-", false, false},
        {10, "mnu_ucx", "Ucx Log", false, false},
        {0, "", "-", false, false},
        {3, "mnu_trxmanager", "TRX Manager", true, true},
    };
    return entries;
}

ModeMenu::ModeMenu(std::function<void(int mode)> onChoose) {
    mnuMode.setCaption("Mode");
    for (const auto& info : modeEntries()) {
        auto entry = std::make_unique<korvel::ui::MenuEntry>(info.name);
        entry->setCaption(info.caption);
        // Separators get no click handler and no byMode_ slot, and slot 0 stays null.
        if (info.mode > 0) {
            const int m = info.mode;
            entry->onClick = [onChoose, m] { onChoose(m); };
            byMode_[static_cast<std::size_t>(m)] = entry.get();
        }
        // add() is given the entry itself. Because it lives behind a unique_ptr, its address does
        // not change when entries_ reallocates.
        mnuMode.add(*entry);
        entries_.push_back(std::move(entry));
    }
    reportsSeparator_.setCaption("-");
    mnuMode.add(reportsSeparator_);
    mnuRadioReports.setCaption("Radio reports changes");
    mnuMode.add(mnuRadioReports);
}

korvel::ui::MenuEntry* ModeMenu::entry(int mode) {
    if (mode < 1 || mode > 11)
        return nullptr;
    return byMode_[static_cast<std::size_t>(mode)];
}

const ModeEntryInfo* ModeMenu::info(int mode) const {
    for (const auto& info : modeEntries())
        if (info.mode == mode && mode > 0)
            return &info;
    return nullptr;
}

void ModeMenu::checkOnly(int mode) {
    // Each of 1 to 11 is in the table, so entry(m) is never null here. A mode of 0 or out of range
    // leaves every entry unchecked.
    for (int m = 1; m <= 11; ++m)
        entry(m)->setChecked(m == mode);
}

bool ModeMenu::anyChecked() const {
    for (int m = 1; m <= 11; ++m)
        if (byMode_[static_cast<std::size_t>(m)]->checked())
            return true;
    return false;
}

}  // namespace dovrel
