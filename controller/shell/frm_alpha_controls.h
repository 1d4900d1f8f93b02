// The controls of Korvel's main window, frmAlpha: every button, frame, label, text box, the
// status grid, the status bar, the menu tree and the window itself, with their design values
// (captions, tooltips, start colours) and their twips geometry. The window's logic (frmAlpha)
// derives from this and changes these values; the Qt view only binds them to widgets.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "controls/buttons.h"
#include "controls/grid.h"
#include "controls/status_bar.h"
#include "controls/text_controls.h"
#include "controls/window.h"

namespace korvel::controller {

// Rows of the status grid.
namespace row {
inline constexpr long header = 0;
inline constexpr long ac = 1;
inline constexpr long oper = 2;
inline constexpr long mode = 3;
inline constexpr long autotune = 4;
inline constexpr long freq = 5;
inline constexpr long band = 6;
inline constexpr long seg = 7;
inline constexpr long tune = 8;
inline constexpr long load = 9;
inline constexpr long hv = 10;
inline constexpr long ip = 11;
inline constexpr long count = 12;
}  // namespace row

class frmAlphaControls {
  public:
    frmAlphaControls();
    frmAlphaControls(const frmAlphaControls&) = delete;
    frmAlphaControls& operator=(const frmAlphaControls&) = delete;

    ui::Window Me{"frmAlpha"};

    // Outer frame, control panel (with its inner frame) and communication panel.
    ui::Frame frm2{"frm2"};
    ui::Frame Frame5{"Frame5"};
    ui::Frame Frame10{"Frame10"};
    ui::Frame Frame6{"Frame6"};

    // Status grid.
    ui::Grid flex1{"flex1", 10, 2};

    // State buttons (indices 0, 2, 4, 6 are used), their caption-holder labels (indices 10 to
    // 17, kept at 0 to 7 here: see lbl1()) and the poll indicator.
    std::array<ui::Button, 7> Command1;
    std::array<ui::Label, 8> lbl1Array;
    ui::Label& lbl1(int index) { return lbl1Array[static_cast<std::size_t>(index - 10)]; }
    ui::Label Picture3{"Picture3"};

    // Band and segment.
    ui::Frame Frame11{"Frame11"};
    std::array<ui::Button, 9> Command10;
    std::array<ui::Button, 5> Command11;
    std::array<ui::Label, 6> Label21;

    // Tune and load frames (0 tune, 1 load) with their up/down buttons, and Auto/Man.
    std::array<ui::Frame, 2> Frame7;
    std::array<ui::Button, 4> Command4;
    ui::Button Command7{"Command7"};  // "Auto"
    ui::Button Command6{"Command6"};  // "Man"

    // Panels of the frequency sources.
    ui::Frame Frame4{"Frame4"};  // "Tune": the go button
    ui::Button Command2{"Command2"};
    ui::Frame Frame8{"Frame8"};  // "TRX Freq.": the frequency of the outside program
    ui::Label Label5{"Label5"};
    ui::Frame Frame9{"Frame9"};  // "TRX Freq": the server frequency
    ui::Label lbl4{"lbl4"};
    ui::Label lbl5{"lbl5"};
    ui::Frame Frame50{"Frame50"};  // "TRX VFO"
    ui::Button Command50{"Command50"};
    ui::TextBox Text50{"Text50"};
    // Linked labels of the frequency server and the station program.
    ui::Label Label12{"Label12"};
    ui::Label Label3{"Label3"};
    ui::Label Label6{"Label6"};
    ui::Label lbl7{"lbl7"};

    // Communication panel: send and receive windows, their labels and buttons.
    ui::Label Label1{"Label1"};
    ui::TextBox Term1{"Term1"};
    ui::Label Label4{"Label4"};
    ui::TextBox Term{"Term"};
    ui::Button Command3{"Command3"};
    ui::Button cmd13{"cmd13"};
    ui::Button cmd14{"cmd14"};
    ui::Button Command5{"Command5"};

    // Command line and its label, an auxiliary box, and the hidden accumulators.
    ui::Label Label2{"Label2"};
    ui::TextBox Text2{"Text2"};
    ui::TextBox Text10{"Text10"};
    ui::TextBox Text1{"Text1"};
    ui::TextBox txt3{"txt3"}, txt4{"txt4"}, txt5{"txt5"}, txt6{"txt6"}, txt9{"txt9"};

    ui::StatusBar sbrStatus{"sbrStatus"};

    // Menu.
    ui::MenuEntry mnuProgram{"mnuProgram"};
    ui::MenuEntry mnuAlphaControl{"mnuAlphaControl"}, mnuAlphaControlMin{"mnuAlphaControlMin"},
        mnuDiagnosis{"mnuDiagnosis"}, mnuEndDiagnosis{"mnuEndDiagnosis"};
    ui::MenuEntry mnuOpenComplete{"mnuOpenComplete"}, mnuCloseComplete{"mnuCloseComplete"};
    ui::MenuEntry mnuDirectControl{"mnuDirectControl"}, mnuDovrelTRX{"mnuDovrelTRX"},
        mnuDovrelTRXman{"mnuDovrelTRXman"}, mnuDovrelOmni{"mnuDovrelOmni"}, mnuDXLab{"mnuDXLab"},
        mnuHRD{"mnuHRD"};
    ui::MenuEntry mnuNorbant{"mnuNorbant"}, mnuStelvo{"mnuStelvo"}, mnuMeterpanel{"mnuMeterpanel"},
        mnuQuillet{"mnuQuillet"};
    ui::MenuEntry mnuExit{"mnuExit"};
    ui::MenuEntry mnuPort{"mnuPort"};
    ui::MenuEntry mnuOpen{"mnuOpen"}, mnu_Close_Port{"mnu_Close_Port"}, mnuSettings{"mnuSettings"};
    ui::MenuEntry mnuHelpMenu{"mnuHelpMenu"};
    ui::MenuEntry mnuHelp{"mnuHelp"}, mnuAbout{"mnuAbout"};
    std::array<ui::MenuEntry, 5> separators;

    std::vector<ui::MenuEntry*> menuBar() { return {&mnuProgram, &mnuPort, &mnuHelpMenu}; }

  private:
    void placeControls();
    void buildMenu();
};

}  // namespace korvel::controller
