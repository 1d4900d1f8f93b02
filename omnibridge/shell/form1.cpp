// Form1's controls, start-up, menus and shutdown.
#include "shell/form1.h"

#include <cmath>

#include "text/basic_text.h"

namespace korvel::omnibridge {

namespace {
constexpr const char* settingsSection = "Settings";
constexpr const char* notInstalled = " is not installed or has a wrong version number";
}  // namespace

// Sets the captions, registers the six items with the link source, builds the Settings menu and
// lays out the controls before any handler is wired. The engine callbacks refresh the view only
// for the rig that is selected.
Form1::Form1(Services services)
    : Timer4(services.clock, 500), s_(services), source_(services.link, "Dovrel", "Talk") {
    window.setCaption("Dovrel Omni");
    Frame1.setCaption(" Rig ");
    Option1.setCaption("#1");
    Option2.setCaption("#2");
    Option1.setValue(true);
    Label7[0].setCaption("RX VFO");
    Label7[1].setCaption("Status");
    Label7[2].setCaption("TX VFO");
    Frame2.setCaption("Dovrel");
    Label4.setCaption("f TRX");
    Label2.setCaption("Send Data");
    for (link::ItemLabel* item : {&lbl1, &lbl2, &lbl3, &lbl4, &lbl5, &lbl6}) {
        item->setCaption("0");
        source_.addItem(*item);
    }
    mnu_Settings.setCaption("Settings");
    mnu_Config.setCaption("Config TRX");
    mnu_Separator.setCaption("-");
    mnu_Exit.setCaption("Exit");
    mnu_Settings.add(mnu_Config);
    mnu_Settings.add(mnu_Separator);
    mnu_Settings.add(mnu_Exit);
    layOut();

    Option1.onClick = [this] { SelectRig(1); };
    Option2.onClick = [this] { SelectRig(2); };
    mnu_Config.onClick = [this] { mnu_Config_Click(); };
    mnu_Exit.onClick = [this] { mnu_Exit_Click(); };
    window.onClose = [this] { Form_Unload(); };
    source_.onExecute = [this](const std::string& command) { executeCommand(command); };
    s_.engine.onStatusChange = [this](int rigNumber) {
        if (rigNumber == selectedRig_)
            ShowRigStatus();
    };
    s_.engine.onParamsChange = [this](int rigNumber, int) {
        if (rigNumber == selectedRig_)
            UpdateRigParams();
    };
}

// The engine callbacks capture this, so they are cleared first; otherwise the engine could call
// into a destroyed form.
Form1::~Form1() {
    s_.engine.onStatusChange = nullptr;
    s_.engine.onParamsChange = nullptr;
    source_.stop();
}

void Form1::layOut() {
    // Twips inside the window's client area; controls in a frame are placed relative to it.
    Frame1.move(120, 60, 1800, 600);
    Option1.move(120, 250, 700, 255);
    Option2.move(900, 250, 700, 255);
    Label6.move(2100, 300, 1380, 255);
    Label7[1].move(120, 780, 900, 255);
    Label8[1].move(1020, 780, 2460, 255);
    Label7[0].move(120, 1140, 1500, 255);
    Digital1.move(120, 1400, 1950, 480);
    Label7[2].move(120, 1980, 1500, 255);
    Digital2.move(120, 2240, 1950, 480);
    // Ten characters, the width UpdateRigParams cuts each display text to.
    for (ui::SegmentDisplay* display : {&Digital1, &Digital2})
        display->setDigits(10);
    Label8[0].move(2200, 1520, 600, 255);
    Label8[2].move(2200, 2360, 600, 255);
    Frame2.move(120, 2820, 3360, 1560);
    Label4.move(120, 300, 1000, 255);
    lbl6.move(1200, 300, 1200, 255);
    Label2.move(120, 600, 1000, 255);
    lbl5.move(1200, 600, 1200, 255);
    lbl1.move(120, 900, 1000, 255);
    lbl2.move(1200, 900, 1200, 255);
    lbl3.move(120, 1200, 1000, 255);
    lbl4.move(1200, 1200, 1200, 255);
}

// Only a passing check holds and starts the engine and selects rig 1. Otherwise the engine stays
// unheld, so SelectRig, mnu_Config_Click and StopEngine leave it alone, and the operator is told
// which part is missing.
void Form1::StartEngine() {
    const EngineCheck check = s_.engine.check();
    if (check.canRun) {
        engineHeld_ = true;
        s_.engine.start();
        SelectRig(1);
        return;
    }
    engineHeld_ = false;
    s_.messages.show(check.name + notInstalled, "Dovrel Omni", 0);
}

// Clearing rigHeld_ stops status and parameter updates; the engine is stopped only if StartEngine
// started it.
void Form1::StopEngine() {
    rigHeld_ = false;
    if (engineHeld_)
        s_.engine.stop();
    engineHeld_ = false;
}

void Form1::Form_Load() {
    // A second load is ignored until Form_Unload clears loaded_.
    if (loaded_)
        return;
    StartEngine();
    // The registration result is kept for linkFailure(); an empty failure means the topic is
    // served.
    linkFailure_ = source_.start();
    restorePosition();
    for (ui::SegmentDisplay* display : {&Digital1, &Digital2}) {
        display->setForeColor(ui::colors::green);
        display->setText(std::string(10, ' '));
    }
    // The unit labels beside the receive and transmit displays sit 2000 twips right of Digital1's
    // left edge; Label8[1], the status line, is left alone.
    for (std::size_t unit : {0u, 2u}) {
        Label8[unit].setCaption("MHz");
        Label8[unit].setLeft(Digital1.left() + 2000);
    }
    Timer4.setEnabled(false);
    Timer4.setInterval(500);
    window.setCaption("Dovrel Omni V " + s_.versionText);
    loaded_ = true;
    window.show();
}

void Form1::restorePosition() {
    // An absent key gives the fallback; a present one is parsed, and the result is checked before
    // use.
    auto stored = [this](const char* key, double fallback) {
        const std::string value = s_.store.get("Dovrel", settingsSection, key, "");
        return value.empty() ? fallback : text::numberValue(value);
    };
    const double height = stored("Form1_Height", 5400);
    const double width = stored("Form1_Width", 3720);
    // A size that cannot be a window's (a damaged value) leaves the window at its design size.
    window.setSize(std::isfinite(width) && width > 0 ? width : 3720,
                   std::isfinite(height) && height > 0 ? height : 5400);
    const double left = stored("Form1_Left", 1000);
    const double top = stored("Form1_Top", 1000);
    window.setLeft(std::isfinite(left) ? left : 1000);
    window.setTop(std::isfinite(top) ? top : 1000);
}

void Form1::storePosition() {
    auto save = [this](const char* key, double value) {
        // Values are rounded to whole twips before saving, so 1000.6 is stored as "1001".
        s_.store.save("Dovrel", settingsSection, key, text::decimal(std::llround(value)));
    };
    save("Form1_Height", window.height());
    save("Form1_Left", window.left());
    save("Form1_Width", window.width());
    save("Form1_Top", window.top());
}

void Form1::Form_Unload() {
    if (!loaded_)
        return;
    loaded_ = false;
    // The engine stops before the position is saved. A minimised window's place is not saved, so
    // the last stored one stays.
    StopEngine();
    if (window.windowState() != ui::WindowState::Minimized)
        storePosition();
    source_.stop();
    window.hide();
    if (onUnloaded)
        onUnloaded();
}

void Form1::mnu_Config_Click() {
    if (engineHeld_)
        s_.engine.showSetup(selectedRig_);
}

void Form1::mnu_Exit_Click() {
    // Form_Unload calls StopEngine again; by then engineHeld_ is false, so the engine is not
    // stopped twice.
    StopEngine();
    Form_Unload();
}

// Any other command is ignored; each known one sets the published lbl5 caption.
void Form1::executeCommand(const std::string& command) {
    if (command == "10")
        lbl5.setCaption("5");
    if (command == "11")
        lbl5.setCaption("7");
}

}  // namespace korvel::omnibridge
