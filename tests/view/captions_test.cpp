// Every window of the suite offscreen at the desktop's default font: in each layout, every
// caption, label, button, option, frame title and list text that is shown fits its widget.
// The windows are the real logic on test doubles with their real views.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <string>
#include <vector>

#include "clock/manual_clock.h"
#include "desktop/desktop.h"
#include "faults/frm_fault_code.h"
#include "faults/view/frm_fault_code_view.h"
#include "keys/key_state.h"
#include "link/memory_transport.h"
#include "messages/messages.h"
#include "meter/amplifier_commands.h"
#include "meter/frm_gpio.h"
#include "meter/view/frm_gpio_view.h"
#include "relay/dovrel1_view.h"
#include "relay/frm_dovrel1.h"
#include "serial/fake_serial_devices.h"
#include "serial/fake_serial_port.h"
#include "settings/settings_store.h"
#include "shell/frm_about.h"
#include "shell/frm_alpha.h"
#include "shell/properties/frm_properties.h"
#include "shell/properties/serial_settings_host.h"
#include "shell/properties/view/frm_properties_view.h"
#include "shell/view/frm_about_view.h"
#include "shell/view/frm_alpha_view.h"
#include "temp_folder.h"
#include "view/dovrel_view.h"
#ifdef KORVEL_TEST_DOVREL3
#include "fake_rig_engine.h"
#include "setup/frm_rig_setup.h"
#include "shell/form1.h"
#include "view/form1_view.h"
#endif

namespace korvel {
namespace {

// Removes every ampersand, because Qt draws a mnemonic marker as an underline rather than as a
// character; for example "&Port" is measured as "Port". Only group box titles go through here.
QString shown(const QString& text) {
    QString plain = text;
    return plain.remove(QLatin1Char('&'));
}

// What of `top`'s visible texts does not fit its widget, one line each.
std::vector<std::string> clippedTexts(QWidget* top) {
    std::vector<std::string> clipped;
    // Builds one line per clipped text, such as "Title / QLabel "Text": needs 80x14, has 60x14",
    // so a failing test names the window, the class, the text and both sizes.
    const auto report = [&](QWidget* widget, const QString& text, QSize need, QSize room) {
        clipped.push_back(top->windowTitle().toStdString() + " / " +
                          widget->metaObject()->className() + " \"" + text.toStdString() +
                          "\": needs " + std::to_string(need.width()) + "x" +
                          std::to_string(need.height()) + ", has " + std::to_string(room.width()) +
                          "x" + std::to_string(room.height()));
    };
    // A needed size of 0 in one dimension can never fail that dimension, so callers pass 0 to test
    // only the width or only the height.
    const auto check = [&](QWidget* widget, const QString& text, QSize need, QRect room) {
        if (need.width() > room.width() || need.height() > room.height())
            report(widget, text, need, room.size());
    };
    // The search is recursive. Hidden widgets are skipped, and so are widgets whose window is
    // another top-level: those are checked when that window's own turn comes.
    for (QWidget* widget : top->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(top) || widget->window() != top)
            continue;
        // Metrics come from the widget's own font, so a widget given a larger or bold font is
        // measured as it is drawn.
        const QFontMetrics metrics = widget->fontMetrics();
        QStyle* style = widget->style();
        if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty()) {
            const QRect room = label->contentsRect();
            // A wrapping label cannot break inside a word, so each word alone must fit the width.
            // Then the whole text is wrapped at the room's width, in a rect made 100000 pixels
            // taller so its height never limits the result, and only that wrapped height is
            // compared.
            if (label->wordWrap()) {
                for (const QString& word : label->text().split(QRegularExpression("\\s+")))
                    check(label, word, {metrics.horizontalAdvance(word), 0}, room);
                const QRect need = metrics.boundingRect(room.adjusted(0, 0, 0, 100000),
                                                        Qt::TextWordWrap, label->text());
                check(label, label->text(), {0, need.height()}, room);
            } else {
                // With no flags, each newline starts a new line: the need is the widest line by
                // the sum of the line heights.
                check(label, label->text(), metrics.size(0, label->text()), room);
            }
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            // The button's frame and padding are taken off by the style's contents rect, so the
            // room is smaller than the button itself.
            QStyleOptionButton option;
            option.initFrom(button);
            option.rect = button->rect();
            const QRect room =
                style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            // With TextShowMnemonic, "&Save" is measured as "Save".
            check(button, button->text(), metrics.size(Qt::TextShowMnemonic, button->text()), room);
        } else if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget)) {
            // The cast holds because both classes checked above derive from QAbstractButton.
            auto* check_ = static_cast<QAbstractButton*>(widget);
            QStyleOptionButton option;
            option.initFrom(check_);
            option.rect = check_->rect();
            option.text = check_->text();
            const bool radio = qobject_cast<QRadioButton*>(widget) != nullptr;
            // The contents element leaves out the indicator box or circle, so the room is only the
            // text area beside it.
            const QRect room = style->subElementRect(
                radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option,
                check_);
            check(check_, check_->text(), metrics.size(Qt::TextShowMnemonic, check_->text()), room);
        } else if (auto* frame = qobject_cast<QGroupBox*>(widget);
                   frame && !frame->title().isEmpty()) {
            // The title sits inside the frame's border with a few pixels on either side.
            const QSize need(metrics.horizontalAdvance(shown(frame->title())) + 12,
                             metrics.height());
            check(frame, frame->title(), need, frame->rect());
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.rect = combo->rect();
            // Editability is copied onto the option because the style lays out the edit field from
            // the option it is given.
            option.editable = combo->isEditable();
            const QRect room = style->subControlRect(QStyle::CC_ComboBox, &option,
                                                     QStyle::SC_ComboBoxEditField, combo);
            // Every item is tested, not only the current one, since any of them may be chosen and
            // shown in the edit field. Only the width is tested.
            for (int i = 0; i < combo->count(); ++i)
                check(combo, combo->itemText(i), {metrics.horizontalAdvance(combo->itemText(i)), 0},
                      room);
        } else if (auto* grid = qobject_cast<QTableWidget*>(widget)) {
            // Cells are measured with the table's own font, because the rows and columns are sized
            // from it.
            const QFontMetrics cells(grid->font());
            // Only cells that have text and stand in a column and row with a size are tested. Each
            // needs 4 pixels of padding beyond its text width and one line of height, within its
            // column width and row height.
            for (int r = 0; r < grid->rowCount(); ++r)
                for (int c = 0; c < grid->columnCount(); ++c)
                    if (const QTableWidgetItem* item = grid->item(r, c);
                        item && !item->text().isEmpty() && grid->columnWidth(c) > 0 &&
                        grid->rowHeight(r) > 0)
                        check(grid, item->text(),
                              {cells.horizontalAdvance(item->text()) + 4, cells.height()},
                              QRect(0, 0, grid->columnWidth(c), grid->rowHeight(r)));
        }
    }
    return clipped;
}

std::vector<std::string> clippedInShownWindows() {
    // Pending show, layout and resize events are handled first, so the sizes that are read are the
    // ones that will be drawn.
    QApplication::processEvents();
    std::vector<std::string> clipped;
    // Only top-levels shown at this moment are checked, and the lines from all of them are put in
    // one list, so one comparison with an empty list covers every window.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible())
            for (std::string& line : clippedTexts(top))
                clipped.push_back(std::move(line));
    return clipped;
}

// Korvel's windows on the doubles the controller's tests use.
struct Korvel {
    // Members are built in the order they are declared, so each controller takes references to
    // doubles that are already built. Moving a controller above one of its services would hand it
    // an unbuilt object.
    ManualClock clock;
    FakeSerialPort port{PortMap("/nonexistent/ports.ini")};
    MemorySettingsStore store;
    RecordingMessages messages;
    controller::RecordingShellServices shell;
    controller::frmFaultCode faults{store, messages, KORVEL_SOURCE_DATA_DIR};
    controller::RecordingAmplifierCommands amplifier;
    controller::frmGPIO meter{clock, store, amplifier};
    link::MemoryBus bus;
    link::MemoryTransport link{bus};
    desktop::FakeDesktop desktop;
    controller::TransceiverClients clients;
    // The main form receives all its services as one bundle, including the fault and meter
    // controllers built above.
    controller::frmAlpha form{controller::frmAlphaServices{clock, port, store, messages, shell,
                                                           faults, meter, link, desktop, clients}};
    controller::RecordingSerialSettingsHost host{port};
    FakeSerialDevices devices;
    controller::frmProperties serialSettings{port, store, messages, host, devices};
    controller::frmAbout about{shell, messages};
};

TEST(Captions, EveryTextOfKorvelsWindowsShowsWholeInEachLayout) {
    Korvel k;
    k.form.Form_Load();
    controller::FrmAlphaView main(k.form);
    controller::FrmGpioView meter(k.meter);
    controller::FrmFaultCodeView faults(k.faults);
    controller::FrmAboutView about(k.about, main.widget());
    controller::FrmPropertiesView serialSettings(k.serialSettings, main.widget());
    k.meter.show();
    k.faults.Me.show();
    k.about.Me.show();
    // The properties form is given a 1920 by 1080 screen, counted at 15 units to a pixel.
    k.serialSettings.Form_Load(1920 * 15, 1080 * 15);
    k.serialSettings.Me.show();
    // The streamed name says which layout clipped, as an empty list prints nothing useful.
    EXPECT_EQ(clippedInShownWindows(), std::vector<std::string>{}) << "layout Alpha Control";

    // The about and serial-settings windows are hidden, so the layout loop measures them no more.
    k.about.Me.hide();
    k.serialSettings.Me.hide();
    // Each entry keeps a reference to the real menu entry, so a click below drives the form
    // itself.
    const struct {
        const char* name;
        ui::MenuEntry& entry;
    } layouts[] = {
        {"Alpha Control min", k.form.mnuAlphaControlMin},
        {"Diagnosis", k.form.mnuDiagnosis},
        {"End of Diagnosis", k.form.mnuEndDiagnosis},
        {"complete Comm-Window", k.form.mnuOpenComplete},
        {"Alpha Control", k.form.mnuAlphaControl},
    };
    // The layouts are clicked in the listed order, and the measurements follow each click. The
    // last entry returns to Alpha Control after the others have changed the windows.
    for (const auto& layout : layouts) {
        layout.entry.click();
        EXPECT_EQ(clippedInShownWindows(), std::vector<std::string>{}) << layout.name;
    }
}

TEST(Captions, EveryTextOfDovrelsAndDovrel1sWindowsShowsWhole) {
    // Both forms' ini files are written into a temporary folder, so a run starts without stored
    // settings.
    testing::TempFolder folder{"korvel-captions"};
    ManualClock clock;
    FakeSerialPort port{PortMap("/nonexistent/ports.ini")};
    RecordingMessages messages;
    link::MemoryBus bus;
    link::MemoryTransport serverLink{bus};
    keys::FakeKeyState keys;
    FakeSerialDevices devices;
    dovrel::frm_Dovrel dovrel(
        {clock, port, messages, serverLink, keys, folder.path() + "/Dovrel.ini", "1.2.3", devices});
    dovrel::DovrelView dovrelView(dovrel);
    dovrel.Form_Load();
    // The port-properties window is shown beside the main window, so one check covers both.
    dovrel.comProp.window.show();
    EXPECT_EQ(clippedInShownWindows(), std::vector<std::string>{});
    // Both of Dovrel's windows are hidden, so the next check measures only Dovrel1's windows.
    dovrel.comProp.window.hide();
    dovrel.window.hide();

    link::MemoryBus relayBus;
    link::MemoryTransport relayLink{relayBus};
    relay::frm_Dovrel1 dovrel1(clock, relayLink, keys, folder.path() + "/Dovrel1.ini");
    relay::Dovrel1View dovrel1View(dovrel1);
    dovrel1.Form_Load();
    EXPECT_EQ(clippedInShownWindows(), std::vector<std::string>{});
}

// A session-bus client pokes markup into Dovrel1: its labels show the text as it came.
TEST(PlainText, APokedTextShowsLiterallyInDovrel1sLabels) {
    testing::TempFolder folder{"korvel-plain"};
    ManualClock clock;
    keys::FakeKeyState keys;
    link::MemoryBus bus;
    link::MemoryTransport serverLink{bus};
    // A second transport on the same bus plays the outside client that pokes the server's form.
    link::MemoryTransport clientLink{bus};
    relay::frm_Dovrel1 dovrel1(clock, serverLink, keys, folder.path() + "/Dovrel1.ini");
    relay::Dovrel1View view(dovrel1);
    dovrel1.Form_Load();
    // Rich-text rendering would turn this into bold text and an image, so a match with the raw
    // text shows that no markup was read.
    const std::string poked = "<b>x</b><img src=\"file:///etc/hostname\">";
    ASSERT_FALSE(clientLink.poke({"Dovrel1", "Talk"}, "lbl7", poked));
    QApplication::processEvents();
    int shown = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        for (QLabel* label : top->findChildren<QLabel*>())
            if (label->text() == QString::fromStdString(poked)) {
                EXPECT_EQ(label->textFormat(), Qt::PlainText);
                ++shown;
            }
    EXPECT_GE(shown, 3);  // lbl1, lbl2, lbl6 (and lbl7 itself)
}

#ifdef KORVEL_TEST_DOVREL3
TEST(Captions, EveryTextOfDovrel3sWindowsShowsWhole) {
    ManualClock clock;
    RecordingMessages messages;
    link::MemoryBus bus;
    link::MemoryTransport serverLink{bus};
    MemorySettingsStore store;
    omnibridge::FakeRigEngine engine;
    // One model needs no port and one uses the network, so the setup window has both kinds of port
    // settings to lay out.
    const std::vector<omnibridge::RigModel> models = {
        {1, "Hamlib", "Dummy", omnibridge::PortKind::None},
        {2, "Hamlib", "NET rigctl", omnibridge::PortKind::Network}};
    // The setup gets the store, the messages, the model list, a port list with one device and a
    // callback that ignores its argument.
    omnibridge::frmRigSetup setup({store, messages, [&models]() -> const auto& { return models;
}
, [] { return std::vector<std::string>{"/dev/ttyUSB0"}; }, [](int) {}
});
omnibridge::Form1 form({clock, messages, serverLink, store, engine, "1.2.3"});
omnibridge::Form1View view(form);
omnibridge::RigSetupView setupView(setup);
form.Form_Load();
EXPECT_EQ(clippedInShownWindows(), std::vector<std::string>{});
// The setup window is checked as a second step, on top of the main form that is already shown.
setup.show(1);
EXPECT_EQ(clippedInShownWindows(), std::vector<std::string>{});
setup.window.hide();
form.window.hide();
}
#endif

}  // namespace
}  // namespace korvel

int main(int argc, char** argv) {
    // The platform has to be set before QApplication is built, because the platform plugin is
    // chosen at construction. Offscreen lets the tests run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The QApplication must exist before any test makes a widget, and it lives until every test
    // has run.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
