// The settings that fit Dovrel to the radio at hand: the CI-V address of an Icom other than
// the mode's own, and the radio's reports of its changes between polls.
#include "protocols/civ_frames.h"
#include "shell/dovrel_ini.h"
#include "shell/frm_dovrel.h"
#include "text/basic_text.h"

namespace dovrel {

void frm_Dovrel::readRadioSettings() {
    const bool reports = ini_.readInt(ini::modeSection, ini::radioReports, 0) == 1;
    modeMenu.mnuRadioReports.setChecked(reports);
    MSComm2.setRadioReports(reports);

    const std::string address = ini_.readText(ini::modeSection, ini::civAddress, "");
    if (korvel::text::trim(address).empty())
        return;
    if (auto parsed = civ::parseAddress(address)) {
        MSComm2.setCivAddress(parsed);
        return;
    }
    s_.messages.show("Dovrel.ini, [Mode] CivAddress=" + address +
                         " is no CI-V address (two hexadecimal digits, such as 94); the "
                         "mode's own address is used.",
                     "Dovrel", korvel::style::exclamation);
}

void frm_Dovrel::mnuRadioReports_Click() {
    const bool on = !modeMenu.mnuRadioReports.checked();
    modeMenu.mnuRadioReports.setChecked(on);
    ini_.write(ini::modeSection, ini::radioReports, on ? "1" : "0");
    MSComm2.setRadioReports(on);
}

}  // namespace dovrel
