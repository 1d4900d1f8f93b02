// The rig engine's own set-up window, opened by "Config TRX" for the selected rig slot: the
// model chosen from the engine's list of models (narrowed by a search over maker, name and
// number), the port (a serial device from the list of devices present, or host:port for a
// network model), and the speed for serial models. OK stores the slot in the settings store
// ([Rig1] or [Rig2] of application "Dovrel") and has the engine reopen the rig; Cancel leaves
// everything as it was. Shown without blocking the main window. Held by Dovrel3's main.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "controls/buttons.h"
#include "controls/list_controls.h"
#include "controls/text_controls.h"
#include "controls/window.h"
#include "engine/rig_config.h"
#include "engine/rig_models.h"
#include "messages/messages.h"
#include "settings/settings_store.h"

namespace korvel::omnibridge {

class frmRigSetup {
  public:
    struct Context {
        SettingsStore& store;
        Messages& messages;
        std::function<const std::vector<RigModel>&()> models;
        std::function<std::vector<std::string>()> devices;
        std::function<void(int rigNumber)> reopen;
    };
    static constexpr const char* networkExample = "localhost:4532";

    explicit frmRigSetup(Context context);

    // Fills the window from the slot's stored configuration and shows it.
    void show(int rigNumber);
    int rigNumber() const { return rigNumber_; }
    // The model now chosen (0: not configured, -1: none chosen).
    int chosenModel() const;

    void txtSearch_Change();
    void lstModels_Click();
    void cmdOK_Click();
    void cmdCancel_Click() { window.hide(); }

    ui::Window window{"frmRigSetup"};
    ui::Label lblSearch{"lblSearch"};
    ui::TextBox txtSearch{"txtSearch"};
    ui::ListControl lstModels{"lstModels"};
    ui::Label lblPort{"lblPort"};
    ui::ListControl cboPort{"cboPort", ui::ListControl::Kind::EditableCombo};
    ui::Label lblSpeed{"lblSpeed"};
    ui::ListControl cboSpeed{"cboSpeed", ui::ListControl::Kind::DropDownList};
    ui::Button cmdOK{"cmdOK"};
    ui::Button cmdCancel{"cmdCancel"};

  private:
    void fillModels(int keepModel);
    void showPortChoices(bool keepText);
    const RigModel* modelByNumber(int number) const;

    Context c_;
    int rigNumber_ = 1;
    PortKind shownPortKind_ = PortKind::None;
};

}  // namespace korvel::omnibridge
