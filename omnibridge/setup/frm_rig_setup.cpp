/*
 * Builds the Config TRX window and moves data between it and a slot's stored configuration. show()
 * reads the slot, refills the model list with the stored model chosen, and sets the port and
 * speed. A click on a model changes the port choices offered. cmdOK_Click() checks the choices,
 * saves the slot and asks the engine to reopen it. The model list's item data holds model numbers,
 * with 0 for the no-rig entry; the speed list's holds baud rates, with index 0 for the model's
 * default.
 */
#include "setup/frm_rig_setup.h"

#include "text/basic_text.h"

namespace korvel::omnibridge {

namespace {
constexpr long speeds[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
constexpr const char* defaultSpeed = "Model's default";
// Model 0 has no port, so choosing it disables both the port and the speed.
const RigModel notConfigured{0, "", "(no rig)", PortKind::None};

bool looksLikeAddress(const std::string& port) {
    // A port counts as host:port when it has a colon and does not start with '/': "localhost:4532"
    // does, "/dev/ttyUSB0" does not.
    return !port.empty() && port.front() != '/' && text::contains(port, ":");
}
}  // namespace

frmRigSetup::frmRigSetup(Context context) : c_(std::move(context)) {
    window.setCaption("Config TRX");
    window.setSize(6000, 6300);
    lblSearch.setCaption("Search maker or model:");
    lblSearch.move(120, 120, 5700, 255);
    txtSearch.move(120, 400, 5700, 315);
    lstModels.move(120, 800, 5700, 3300);
    lblPort.setCaption("Port (serial device, or host:port of a network rig):");
    lblPort.move(120, 4200, 5700, 255);
    cboPort.move(120, 4480, 5700, 315);
    lblSpeed.setCaption("Speed (baud):");
    lblSpeed.move(120, 4900, 1500, 255);
    cboSpeed.move(1700, 4860, 2000, 315);
    cboSpeed.addItem(defaultSpeed);
    for (long speed : speeds) {
        cboSpeed.addItem(std::to_string(speed));
        // Each speed's item data is its baud rate; the default entry at index 0 has none, and
        // cmdOK_Click reads index 0 as speed 0.
        cboSpeed.setItemData(cboSpeed.listCount() - 1, speed);
    }
    cmdOK.setCaption("OK");
    cmdOK.move(3000, 5400, 1300, 375);
    cmdCancel.setCaption("Cancel");
    cmdCancel.move(4520, 5400, 1300, 375);
    window.hide();

    txtSearch.onChange = [this] { txtSearch_Change(); };
    lstModels.onClick = [this] { lstModels_Click(); };
    cmdOK.onClick = [this] { cmdOK_Click(); };
    cmdCancel.onClick = [this] { cmdCancel_Click(); };
    // Closing the window acts as Cancel.
    window.onClose = [this] { cmdCancel_Click(); };
}

const RigModel* frmRigSetup::modelByNumber(int number) const {
    // 0 finds the no-rig entry even before the engine has listed its models; a number not in the
    // list gives null.
    if (number == 0)
        return &notConfigured;
    for (const RigModel& model : c_.models())
        if (model.number == number)
            return &model;
    return nullptr;
}

int frmRigSetup::chosenModel() const {
    const long index = lstModels.listIndex();
    return index < 0 ? -1 : static_cast<int>(lstModels.itemData(index));
}

void frmRigSetup::show(int rigNumber) {
    // Any number other than 2 is treated as slot 1.
    rigNumber_ = rigNumber == 2 ? 2 : 1;
    const RigConfig config = readRigConfig(c_.store, rigNumber_);
    window.setCaption("Config TRX: rig #" + std::to_string(rigNumber_));
    txtSearch.setText("");
    fillModels(config.model);
    const RigModel* model = modelByNumber(config.model);
    // A stored model not in the list, for example while the list is still empty, is treated as
    // serial.
    shownPortKind_ = model ? model->port : PortKind::Serial;
    // The port choices are set before the stored port is written, so the stored text replaces
    // whatever they put in.
    showPortChoices(false);
    cboPort.setText(config.port);
    // A stored speed of 0, or one not in the list, selects the default entry at index 0.
    const long speedIndex = config.speed > 0 ? cboSpeed.indexOf(std::to_string(config.speed)) : 0;
    cboSpeed.setListIndex(speedIndex < 0 ? 0 : speedIndex);
    window.show();
}

void frmRigSetup::fillModels(int keepModel) {
    const std::string search = txtSearch.text();
    // The click handler is detached while the list is rebuilt, so clearing and reselecting do not
    // run lstModels_Click; it is put back at the end.
    const auto onClick = std::move(lstModels.onClick);
    lstModels.onClick = nullptr;
    lstModels.clear();
    auto add = [this](const RigModel& model, const std::string& title) {
        lstModels.addItem(title);
        lstModels.setItemData(lstModels.listCount() - 1, model.number);
    };
    if (search.empty())
        add(notConfigured, notConfigured.name);
    for (const RigModel& model : c_.models())
        if (matchesSearch(model, search))
            add(model, modelTitle(model));
    for (long i = 0; i < lstModels.listCount(); ++i)
        if (lstModels.itemData(i) == keepModel)
            lstModels.setListIndex(i);
    lstModels.onClick = onClick;
}

void frmRigSetup::txtSearch_Change() {
    fillModels(chosenModel());
}

void frmRigSetup::lstModels_Click() {
    const RigModel* model = modelByNumber(chosenModel());
    if (!model)
        return;
    const PortKind before = shownPortKind_;
    shownPortKind_ = model->port;
    // The typed port is kept only when the port kind stays the same.
    showPortChoices(before == shownPortKind_);
}

void frmRigSetup::showPortChoices(bool keepText) {
    const std::string typed = cboPort.text();
    cboPort.clear();
    const bool network = shownPortKind_ == PortKind::Network;
    if (network) {
        cboPort.addItem(networkExample);
    } else {
        for (const std::string& device : c_.devices())
            cboPort.addItem(device);
    }
    // A switch to a network model keeps a typed address or offers the example. A switch away from
    // one replaces an address with the first device, or with empty text when no device is listed.
    // Other text is kept.
    if (keepText)
        cboPort.setText(typed);
    else if (network)
        cboPort.setText(looksLikeAddress(typed) ? typed : networkExample);
    else if (looksLikeAddress(typed))
        cboPort.setText(cboPort.listCount() > 0 ? cboPort.list(0) : "");
    else
        cboPort.setText(typed);
    // The port is disabled only for models without a port, and the speed is enabled only for
    // serial ones.
    cboPort.setEnabled(shownPortKind_ != PortKind::None);
    cboSpeed.setEnabled(shownPortKind_ == PortKind::Serial);
}

void frmRigSetup::cmdOK_Click() {
    const int model = chosenModel();
    if (model < 0) {
        c_.messages.show("Choose a rig model", "Config TRX", style::exclamation);
        return;
    }
    RigConfig config;
    config.model = model;
    config.port = text::trim(cboPort.text());
    const long speedIndex = cboSpeed.listIndex();
    // Index 0, the default entry, stores speed 0.
    config.speed = speedIndex > 0 ? static_cast<int>(cboSpeed.itemData(speedIndex)) : 0;
    const RigModel* chosen = modelByNumber(model);
    // A model missing from the list needs no port, so it can be saved without one.
    const bool needsPort =
        chosen && (chosen->port == PortKind::Serial || chosen->port == PortKind::Network);
    if (needsPort && config.port.empty()) {
        c_.messages.show("Enter the rig's port", "Config TRX", style::exclamation);
        return;
    }
    if (config.port.size() > maxPortLength) {
        c_.messages.show("The port name is too long", "Config TRX", style::exclamation);
        return;
    }
    // The slot is saved before reopen runs, since the engine reads the configuration back from the
    // store.
    saveRigConfig(c_.store, rigNumber_, config);
    window.hide();
    if (c_.reopen)
        c_.reopen(rigNumber_);
}

}  // namespace korvel::omnibridge
