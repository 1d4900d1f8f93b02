// Korvel's main window with the real serial backend and the real clock, against ampsim on a
// pseudo-terminal: start-up, power-on and warm-up, band and frequency, shutdown. Waits on
// events with generous bounds; asserts no timings.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>

#include "ampsim_process.h"
#include "clock/qt_clock.h"
#include "korvel_doubles.h"
#include "serial/qt_serial_port.h"
#include "settings/settings_store.h"
#include "shell/frm_alpha.h"

namespace korvel::controller {
namespace {

// Filled in by runWithAmpsimPath from the command line before any test runs; SetUp starts ampsim
// from it.
QString ampsimPath;
// One bound for every wait, both waitFor here and ampsim's log waits, so a slow machine only makes
// a failing test slower.
constexpr int boundMs = 20000;

// Each test gets a fresh temporary folder whose private configuration points the amplifier port at
// folder/amp, where ampsim serves the pseudo-terminal with a short warm-up and raw byte logging.
class AmplifierRoad : public ::testing::Test {
  protected:
    void SetUp() override {
        const QString link = folder.path() + "/amp";
        ASSERT_TRUE(integration::usePrivateConfiguration(folder, link));
        ASSERT_TRUE(ampsim.start(ampsimPath, link, {"--warmup", "3", "--log-raw"}));
    }
    void TearDown() override { ampsim.stop(); }
    static bool waitFor(const std::function<bool()>& condition) {
        return integration::waitFor(condition, boundMs);
    }
    // Types the command into Text2 and calls taste, the way a user sends a typed line.
    void send(const char* command) {
        form->Text2.setText(command);
        form->taste();
    }

    QTemporaryDir folder;
    integration::AmpsimProcess ampsim{boundMs};
    std::unique_ptr<QtClock> clock;
    std::unique_ptr<QtSerialPort> port;
    std::unique_ptr<IniSettingsStore> store;
    RecordingMessages messages;
    RecordingShellServices shell;
    NoFaultViewer faults;
    NoMeterPanel meter;
    FollowingDoubles doubles;
    // Declared last so it is destroyed first, while the clock, port, store and doubles it was
    // given still exist.
    std::unique_ptr<frmAlpha> form;

    // Must run inside the test body, after SetUp has pointed the configuration at the temporary
    // folder, since the store and port read it.
    void load() {
        clock = std::make_unique<QtClock>();
        port = std::make_unique<QtSerialPort>();
        store = std::make_unique<IniSettingsStore>();
        form = std::make_unique<frmAlpha>(frmAlphaServices{*clock, *port, *store, messages, shell,
                                                           faults, meter, doubles.link,
                                                           doubles.desktop, doubles.clients});
        form->Form_Load();
    }
};

TEST_F(AmplifierRoad, StartPowerOnBandFrequencyAndShutdown) {
    load();
    // Form_Load opens the port and ampsim logs the first command, so the port checks that follow
    // are not racing start-up.
    ASSERT_TRUE(ampsim.logged("-> ANTENNA = ON\n")) << ampsim.log();
    EXPECT_TRUE(port->portOpen());
    EXPECT_EQ(port->device(), (folder.path() + "/amp").toStdString());

    // Until a status is known every state button sends its passive command: ask first.
    send("STAT");
    ASSERT_TRUE(waitFor([&] { return form->flex1.textMatrix(row::ac, 1) == " Amplifier is OFF"; }));
    EXPECT_EQ(form->Command1[6].backColor(), ui::colors::green);
    form->Command1[0].click();
    ASSERT_TRUE(ampsim.logged("-> AC ON\n"));
    // The warm-up countdown appearing in the status bar shows power-on was accepted.
    ASSERT_TRUE(waitFor([&] { return form->sbrStatus.panelText("timekey") == "2 :55"; }))
        << ampsim.log();
    EXPECT_EQ(form->Command1[0].backColor(), ui::colors::red);
    ASSERT_TRUE(ampsim.logged("<- STATE = STANDBY"));
    // Timer5 stopping marks the end of warm-up, after which the countdown panel is cleared and
    // Timer6 runs instead.
    ASSERT_TRUE(waitFor([&] { return !form->Timer5.enabled(); }));
    EXPECT_EQ(form->sbrStatus.panelText("timekey"), "");
    EXPECT_EQ(form->flex1.textMatrix(row::oper, 1), " Standby");
    EXPECT_TRUE(form->Timer6.enabled());

    form->Command10[4].click();
    ASSERT_TRUE(ampsim.logged("-> Band 5\n"));
    send("freq 14195");
    // The reply arrives at the line's pace: wait for its last value.
    ASSERT_TRUE(waitFor([&] {
        return form->flex1.textMatrix(row::freq, 1) == " 14195 kHz" &&
               form->Command11[1].backColor() == ui::colors::yellow;
    })) << ampsim.log();
    EXPECT_EQ(form->flex1.textMatrix(row::band, 1), " 5");
    EXPECT_EQ(form->flex1.textMatrix(row::seg, 1), " 2");
    EXPECT_EQ(form->Command10[4].backColor(), ui::colors::yellow);
    EXPECT_EQ(form->Command11[1].backColor(), ui::colors::yellow);
    EXPECT_EQ(form->Label21[0].caption(), "14.00 -");

    // Moving the window before closing gives known geometry, which is read back from Korvel.ini
    // after shutdown.
    form->Me.movedByUser(1500, 1200, 8900, 4725);
    form->Me.requestClose();
    EXPECT_FALSE(port->portOpen());
    EXPECT_EQ(shell.quits, 1);
    // Raw logging shows the exact bytes of the shutdown command, line ending included.
    ASSERT_TRUE(ampsim.logged("=> EXT OFF<CR><CR><LF>")) << ampsim.log();
    const std::string storeFile = (folder.path() + "/korvel/store/Korvel.ini").toStdString();
    ProfileFile stored(storeFile);
    EXPECT_EQ(stored.readRaw("Settings", "MainLeft").value_or(""), "1500");
    EXPECT_EQ(stored.readRaw("Settings", "MainWidth").value_or(""), "8900");
    EXPECT_EQ(stored.readRaw("Settings", "Framesize").value_or(""), "1");
}

}  // namespace
}  // namespace korvel::controller

int main(int argc, char** argv) {
    return korvel::integration::runWithAmpsimPath(argc, argv, korvel::controller::ampsimPath);
}
