// How the windows look, read back from their widgets offscreen: no edge of Dovrel's window
// cuts a control in two, Korvel's widest layout stays on the screen (and is stored there), the
// segment edges read in one format on every band, and each meter scale's ticks and labels
// stand where the bar ends at their values.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <string>

#include "clock/manual_clock.h"
#include "desktop/desktop.h"
#include "faults/frm_fault_code.h"
#include "keys/key_state.h"
#include "link/memory_transport.h"
#include "messages/messages.h"
#include "meter/amplifier_commands.h"
#include "meter/frm_gpio.h"
#include "meter/view/frm_gpio_view.h"
#include "meter/view/meter_bar_widget.h"
#include "meter/view/meter_scale_widget.h"
#include "serial/fake_serial_devices.h"
#include "serial/fake_serial_port.h"
#include "settings/settings_store.h"
#include "shell/frm_alpha.h"
#include "shell/view/frm_alpha_view.h"
#include "temp_folder.h"
#include "view/dovrel_view.h"
#include "view/twips_scale.h"
#include "view/whole_controls.h"
#include "view/window_widget.h"

namespace korvel {
namespace {

TEST(Looks, UncutLengthTakesInOrLeavesOutWhole) {
    const std::vector<std::pair<int, int>> spans = {{0, 100}, {110, 200}, {150, 400}};
    EXPECT_EQ(view::uncutLength(105, spans), 105);                   // between two controls: kept
    EXPECT_EQ(view::uncutLength(190, {{0, 100}, {110, 200}}), 200);  // mostly inside: taken in
    EXPECT_EQ(view::uncutLength(120, {{0, 100}, {110, 200}}), 110);  // mostly outside: left out
    EXPECT_EQ(view::uncutLength(190, spans), 110);  // taking one in would cut the next
    EXPECT_EQ(view::uncutLength(50, {{0, 100}}), 100);
    EXPECT_EQ(view::uncutLength(500, spans), 500);
}

TEST(Looks, NoEdgeOfDovrelsWindowCutsAControl) {
    testing::TempFolder folder{"korvel-looks"};
    ManualClock clock;
    FakeSerialPort port{PortMap("/nonexistent/ports.ini")};
    RecordingMessages messages;
    link::MemoryBus bus;
    link::MemoryTransport serverLink{bus};
    keys::FakeKeyState keys;
    FakeSerialDevices devices;
    dovrel::frm_Dovrel dovrel(
        {clock, port, messages, serverLink, keys, folder.path() + "/Dovrel.ini", "1.2.3", devices});
    dovrel::DovrelView view(dovrel);
    dovrel.Form_Load();
    dovrel.window.show();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    auto* window = qobject_cast<view::WindowWidget*>(view.widget());
    ASSERT_NE(window, nullptr);
    QWidget* client = window->client();
    const QRect room = client->rect();
    int whole = 0;
    for (QWidget* child : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isVisibleTo(client) || !child->geometry().intersects(room))
            continue;
        EXPECT_TRUE(room.contains(child->geometry()))
            << child->metaObject()->className() << " at " << child->geometry().x() << ","
            << child->geometry().y() << " " << child->width() << "x" << child->height()
            << " cut by the client area " << room.width() << "x" << room.height();
        ++whole;
    }
    EXPECT_GE(whole, 3);  // the frequency frame, its displays and titles show
}

struct Korvel {
    ManualClock clock;
    FakeSerialPort port{PortMap("/nonexistent/ports.ini")};
    MemorySettingsStore store;
    RecordingMessages messages;
    controller::RecordingShellServices shell;
    controller::RecordingAmplifierCommands amplifier;
    controller::frmGPIO meter{clock, store, amplifier};
    controller::frmFaultCode faults{store, messages, KORVEL_SOURCE_DATA_DIR};
    link::MemoryBus bus;
    link::MemoryTransport link{bus};
    desktop::FakeDesktop desktop;
    controller::TransceiverClients clients;
    controller::frmAlpha form{controller::frmAlphaServices{clock, port, store, messages, shell,
                                                           faults, meter, link, desktop, clients}};
};

// The complete communication window from a fresh store grows to the left of the screen; it is
// placed on the screen, and what Korvel stores at its end is where it was.
TEST(Looks, KorvelsWidestLayoutStaysOnTheScreenAndIsStoredThere) {
    Korvel k;
    k.form.Form_Load();
    controller::FrmAlphaView main(k.form);
    k.form.mnuOpenComplete.click();
    main.binder().refresh();
    QApplication::processEvents();
    const QRect area = main.widget()->screen()->availableGeometry();
    ASSERT_GT(k.form.Me.width(), 7000);  // the layout's width was applied
    EXPECT_GE(main.widget()->frameGeometry().left(), area.left());
    EXPECT_GE(k.form.Me.left(), view::twips(area.left()));
    k.form.Form_Unload();
    const double stored = std::stod(k.store.get("Korvel", "Settings", "MainLeft", "-1"));
    EXPECT_EQ(stored, k.form.Me.left());
    EXPECT_GE(stored, 0);
}

TEST(Looks, SegmentEdgesReadInOneFormatOnEveryBand) {
    Korvel k;
    k.form.Form_Load();
    controller::FrmAlphaView main(k.form);
    const QRegularExpression edge(R"(^(\d{1,2}\.\d\d)( -)?$)");
    for (std::size_t band = 0; band < k.form.Command10.size(); ++band) {
        SCOPED_TRACE(band);
        k.form.Command10[band].click();
        QApplication::processEvents();
        main.binder().refresh();
        double previous = 0;
        int shown = 0;
        for (QLabel* label : main.widget()->findChildren<QLabel*>()) {
            const auto match = edge.match(label->text());
            if (!match.hasMatch() || !label->isVisibleTo(main.widget()))
                continue;
            const double mhz = match.captured(1).toDouble();
            EXPECT_GT(mhz, previous) << label->text().toStdString();
            EXPECT_EQ(match.captured(2).isEmpty(), shown == 5) << label->text().toStdString();
            previous = mhz;
            ++shown;
        }
        EXPECT_EQ(shown, 6);
    }
}

TEST(Looks, MeterScalesStandWhereTheBarsEnd) {
    Korvel k;
    controller::FrmGpioView view(k.meter);
    k.meter.show();
    QApplication::processEvents();
    // The bar and scale widgets have no meta-object of their own: found by their C++ type.
    std::vector<const controller::MeterScaleWidget*> scales;
    for (const QWidget* child : view.widget()->findChildren<QWidget*>())
        if (const auto* scale = dynamic_cast<const controller::MeterScaleWidget*>(child))
            scales.push_back(scale);
    ASSERT_EQ(scales.size(), 4u);
    const std::vector<int> labelsPerBar = {5, 5, 7, 7};
    for (std::size_t s = 0; s < scales.size(); ++s) {
        const controller::MeterScaleWidget* scale = scales[s];
        const controller::MeterBarWidget* bar = nullptr;
        for (const QWidget* sibling : scale->parentWidget()->findChildren<QWidget*>())
            if (const auto* found = dynamic_cast<const controller::MeterBarWidget*>(sibling))
                bar = found;
        ASSERT_NE(bar, nullptr);
        const auto& marks = scale->marks();
        int labels = 0;
        for (std::size_t i = 0; i < marks.size(); ++i) {
            // The tick stands where the bar lit up to the mark's segment ends...
            const double barEnd = bar->x() + bar->segmentEnd(marks[i].segment);
            EXPECT_NEAR(scale->x() + scale->tickX(i), barEnd, 0.01);
            if (marks[i].label.empty())
                continue;
            ++labels;
            // ...and the label is centred on it and shown whole.
            const QRectF rect = scale->labelRect(i);
            EXPECT_NEAR(rect.center().x(), scale->tickX(i), 0.01) << marks[i].label;
            EXPECT_GE(rect.left(), 0) << marks[i].label;
            EXPECT_LE(rect.right(), scale->width()) << marks[i].label;
        }
        EXPECT_EQ(labels, labelsPerBar[s]);
        // From the bar's first segment to its last: the last label sits at the full bar.
        EXPECT_EQ(marks.front().segment, 0);
        EXPECT_EQ(marks.back().segment, controller::MeterBar::segments - 1);
        EXPECT_FALSE(marks.back().label.empty());
    }
}

}  // namespace
}  // namespace korvel
