// The fault viewer, frmFaultCode ("Fault Report"): loads the fault-code table once when it
// loads, and turns a soft or hard fault log line of the amplifier into eight rows of
// position, fault number, type and cause. The main window loads it hidden at start-up; its
// reply parser hands it each fault log line, runs the recognition and shows it; the operator
// hides it with "Close Window"; shutdown unloads it. Its view is FrmFaultCodeView.
#pragma once

#include <string>

#include "controls/buttons.h"
#include "controls/grid.h"
#include "controls/text_controls.h"
#include "controls/window.h"
#include "faults/fault_code_file.h"
#include "faults/fault_viewer.h"
#include "messages/messages.h"
#include "settings/settings_store.h"

namespace korvel::controller {

class frmFaultCode : public FaultViewer {
  public:
    // `dataFolder`: the folder that holds AlphaFaultCodes.csv.
    frmFaultCode(SettingsStore& store, Messages& messages, std::string dataFolder);

    // Window events.
    void Form_Load();
    void Form_Resize();
    void Form_Unload();
    void mnu_close_Click();
    // Recognises the line in Text2 and decodes it.
    void Fehler_erkennung();
    void LoadCodeTable();

    // What the main window asks of the viewer.
    void load() override;
    void setInput(const std::string& line) override { Text2.setText(line); }
    void decode() override { Fehler_erkennung(); }
    void setVisible(bool visible) override { Me.setVisible(visible); }
    void unload() override { Form_Unload(); }

    bool loaded() const { return loaded_; }
    FaultCodeError loadError() const { return loadError_; }

    ui::Window Me{"frmFaultCode"};
    ui::TextBox Text2{"Text2"};
    ui::TextBox TextBox1{"TextBox1"};
    ui::Grid FlexGrid2{"FlexGrid2", 9, 4};
    ui::Grid FlexGrid1{"FlexGrid1", 43, 4};
    ui::Label Label1{"Label1"};
    ui::Label Label2{"Label2"};
    ui::Label lbl4{"lbl4"};
    ui::Label lblH2{"lblH2"};
    ui::Label lblH3{"lblH3"};
    ui::MenuEntry mnu_close{"mnu_close"};

    // Rows of the code table: a header row, then fault numbers 0 to 41.
    static constexpr long codeTableRows = 43;

  private:
    void decodeInto(const std::string& heading);
    void saveGeometry();

    SettingsStore& store_;
    Messages& messages_;
    std::string dataFolder_;
    bool loaded_ = false;
    FaultCodeError loadError_ = FaultCodeError::None;
};

}  // namespace korvel::controller
