/*
 * Runs Dovrel1's main window. The constructor sets captions, registers lbl1..lbl7 with the link
 * source and wires the handlers. Form_Load reads the ini position, starts the key watcher and
 * serves the topic. Form_Unload writes the position back in one batch and stops everything, and
 * loaded_ keeps it from acting before a load or a second time. displayFlag_ ties together the menu
 * check, the ini value FormVisible and Timer3's auto-minimise.
 */
#include "relay/frm_dovrel1.h"

#include <cmath>
#include <vector>

#include <korvel/version.h>

#include "text/basic_text.h"

namespace korvel::relay {

namespace {
constexpr const char* section = "Position";
constexpr double startWidth = 4335;
constexpr double startHeight = 2820;

// Rounds to whole twips, half away from zero: 1234.5 becomes "1235".
std::string twipsText(double value) {
    return std::to_string(std::lround(value));
}
}  // namespace

frm_Dovrel1::frm_Dovrel1(Clock& clock, link::Transport& transport, keys::KeyState& keyState,
                         std::string iniPath)
    : Timer3(clock, 3000),
      Timer4(clock, 500),
      watcher(clock, keyState),
      ini_(std::move(iniPath)),
      source_(transport, "Dovrel1", "Talk"),
      hotkeyGo_(watcher, lbl5, Timer4) {
    window.setCaption("Dovrel1");
    Frame1.setCaption("Dovrel");
    Label4.setCaption("f TRX");
    Label5.setCaption("Send Data");
    for (auto* item : {&lbl1, &lbl2, &lbl3, &lbl4, &lbl5, &lbl6}) {
        item->setCaption("0");
        source_.addItem(*item);
    }
    lbl7.setCaption("Label7");
    // Unlike lbl1..lbl6, lbl7 is added with the second argument true; its changes reach pokeRelay
    // through onChange.
    source_.addItem(lbl7, true);
    mnu_datei.setCaption("Program");
    mnu_displDovrel.setCaption("Display Dovrel");
    mnubar.setCaption("-");
    mnu_beenden.setCaption("Exit");
    mnu_datei.add(mnu_displDovrel);
    mnu_datei.add(mnubar);
    mnu_datei.add(mnu_beenden);
    layOut();

    source_.onExecute = [this](const std::string& command) { execute(command); };
    lbl7.onChange = [this] { pokeRelay(); };
    Timer3.setOnTick([this] { Timer3_Timer(); });
    mnu_displDovrel.onClick = [this] { mnu_displDovrel_Click(); };
    mnu_beenden.onClick = [this] { mnu_beenden_Click(); };
    window.onClose = [this] { Form_Unload(); };
}

frm_Dovrel1::~frm_Dovrel1() {
    // Both are stopped here as well, for a form that is destroyed without Form_Unload having run.
    watcher.StopWatching();
    source_.stop();
}

void frm_Dovrel1::layOut() {
    // Twips inside the window's client area.
    Frame1.move(120, 60, 4000, 1900);
    const double column1 = 240, column2 = 1560, column3 = 2760;
    const double rowHeight = 300;
    // Row n lies 300 + 300n twips down the frame, so rows 0 to 3 are at 300, 600, 900 and 1200.
    auto row = [&](int n) { return 300 + n * rowHeight; };
    Label4.move(column1, row(0), 1200, 255);
    lbl6.move(column2, row(0), 1200, 255);
    Label5.move(column1, row(1), 1200, 255);
    lbl5.move(column2, row(1), 1200, 255);
    lbl1.move(column1, row(2), 1200, 255);
    lbl2.move(column2, row(2), 1200, 255);
    lbl3.move(column1, row(3), 1200, 255);
    lbl4.move(column2, row(3), 1200, 255);
    lbl7.move(column3, row(0), 1100, 255);
}

void frm_Dovrel1::Form_Load() {
    window.setCaption("Dovrel1");
    window.setLeft(static_cast<double>(ini_.readInt(section, "FormLeft", 3000)));
    window.setTop(static_cast<double>(ini_.readInt(section, "FormTop", 2000)));
    window.setSize(static_cast<double>(ini_.readInt(section, "FormWidth", 3990)),
                   static_cast<double>(ini_.readInt(section, "FormHeight", 3210)));
    displayFlag_ = ini_.readText(section, "FormVisible", "1");
    // The window always opens at the fixed start size, whatever size was read; Form_Unload still
    // saves the current size.
    window.setSize(startWidth, startHeight);

    Timer3.setInterval(3000);
    Timer3.setEnabled(false);
    Timer4.setInterval(500);
    Timer4.setEnabled(false);

    // The watched keys: Ctrl ("VKey for <Strg>") and F11 ("VKey for F11").
    const std::vector<int> codes{keys::vk::control, keys::vk::f11};
    // Joins the codes with commas and no leading comma, giving the list form
    // InitializeAndStartWatching is handed.
    std::string list;
    for (int code : codes)
        list += (list.empty() ? "" : ",") + std::to_string(code);
    watcher.InitializeAndStartWatching(list, true);

    // A nonzero FormVisible keeps the window up, with the menu checked and no auto-minimise; zero
    // arms Timer3, which minimises it.
    if (text::numberValue(displayFlag_) != 0) {
        mnu_displDovrel.setChecked(true);
        Timer3.setEnabled(false);
    } else {
        mnu_displDovrel.setChecked(false);
        Timer3.setEnabled(true);
    }
    window.setCaption("Dovrel1 V " + std::to_string(versionMajor) + "." +
                      std::to_string(versionMinor) + "." + std::to_string(versionRevision));
    linkFailure_ = source_.start();
    loaded_ = true;
    window.show();
}

void frm_Dovrel1::Form_Unload() {
    if (!loaded_)
        return;
    loaded_ = false;
    // Normal state first, so the values written below are read from a restored window.
    window.setWindowState(ui::WindowState::Normal);
    ini_.holdWrites();  // one write of the file for the five values
    ini_.write(section, "FormLeft", twipsText(window.left()));
    ini_.write(section, "FormTop", twipsText(window.top()));
    ini_.write(section, "FormWidth", twipsText(window.width()));
    ini_.write(section, "FormHeight", twipsText(window.height()));
    ini_.write(section, "FormVisible", displayFlag_);
    ini_.commit();
    Timer3.setEnabled(false);
    Timer4.setEnabled(false);
    watcher.StopWatching();
    source_.stop();
    window.hide();
    if (onUnloaded)
        onUnloaded();
}

void frm_Dovrel1::pokeRelay() {
    lbl3.setCaption("1");
    lbl1.setCaption(lbl7.caption());
    lbl2.setCaption(lbl7.caption());
    lbl6.setCaption(lbl7.caption());
}

void frm_Dovrel1::execute(const std::string& command) {
    if (command == "10")
        lbl5.setCaption("5");
    if (command == "11")
        lbl5.setCaption("7");
}

// The toggle starts false, so the first tick minimises the window, disables the timer and sets the
// toggle. When the timer is armed again, its first tick only clears the toggle and the next one
// minimises.
void frm_Dovrel1::Timer3_Timer() {
    if (!autoMinimiseToggle_) {
        window.setWindowState(ui::WindowState::Minimized);
        Timer3.setEnabled(false);
    }
    autoMinimiseToggle_ = !autoMinimiseToggle_;
}

// Unchecking stores "0" and arms auto-minimise; checking stores "1" and disarms it. Either way the
// window is shown again.
void frm_Dovrel1::mnu_displDovrel_Click() {
    if (mnu_displDovrel.checked()) {
        displayFlag_ = "0";
        Timer3.setEnabled(true);
        mnu_displDovrel.setChecked(false);
    } else {
        displayFlag_ = "1";
        mnu_displDovrel.setChecked(true);
        Timer3.setEnabled(false);
    }
    window.show();
}

// Takes the same path as closing the window.
void frm_Dovrel1::mnu_beenden_Click() {
    Form_Unload();
}

}  // namespace korvel::relay
