// Korvel's main window with its real fault viewer and meter panel, on the real serial backend
// and clock, against ampsim on a pseudo-terminal: the meter panel's start burst reaches the
// amplifier as one write, its "RM" lines move the bars, and "SF" opens the fault viewer with
// the decoded soft-fault log. Waits on events with generous bounds; asserts no timings.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>

#include "ampsim_process.h"
#include "clock/qt_clock.h"
#include "faults/frm_fault_code.h"
#include "korvel_doubles.h"
#include "meter/frm_gpio.h"
#include "serial/qt_serial_port.h"
#include "settings/profile_file.h"
#include "settings/settings_store.h"
#include "shell/frm_alpha.h"
#include "shell/window_adapters.h"

namespace korvel::controller {
namespace {

QString ampsimPath;
constexpr int boundMs = 30000;

class KorvelWindowsRoad : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(configured);
        ASSERT_TRUE(
            ampsim.start(ampsimPath, link(),
                         {"--warmup", "1", "--log-raw", "--soft-faults", "3,17,5,0,0,0,12,20"}));
    }
    void TearDown() override { ampsim.stop(); }
    static bool waitFor(const std::function<bool()>& condition) {
        return integration::waitFor(condition, boundMs);
    }
    QString link() const { return folder.path() + "/amp"; }
    void send(const char* command) {
        form.Text2.setText(command);
        form.taste();
    }
    std::string stored(const char* key) const {
        return ProfileFile((folder.path() + "/korvel/store/Korvel.ini").toStdString())
            .readRaw("Settings", key)
            .value_or("");
    }

    QTemporaryDir folder;
    // Before the port and the store are made, as they find their files when they are made.
    bool configured = integration::usePrivateConfiguration(folder, link());
    integration::AmpsimProcess ampsim{boundMs};
    QtClock clock;
    QtSerialPort port;
    IniSettingsStore store;
    RecordingMessages messages;
    RecordingShellServices shell;
    frmFaultCode faults{store, messages, KORVEL_SOURCE_DATA_DIR};
    FrmAlphaAmplifierCommands commands{form};
    frmGPIO meter{clock, store, commands};
    FollowingDoubles doubles;
    frmAlpha form{frmAlphaServices{clock, port, store, messages, shell, faults, meter, doubles.link,
                                   doubles.desktop, doubles.clients}};
};

TEST_F(KorvelWindowsRoad, MeterBurstBarsAndSoftFaultLog) {
    form.Form_Load();
    EXPECT_TRUE(meter.Me.visible());
    EXPECT_EQ(form.meterPanelShown, 1);
    EXPECT_FALSE(faults.Me.visible());

    // The port opens, then the meter panel's start burst goes out as one line.
    ASSERT_TRUE(ampsim.logged("-> ANTENNA = ON\n")) << ampsim.log();
    ASSERT_TRUE(ampsim.logged("-> AUTOTUNE\n")) << ampsim.log();
    EXPECT_NE(
        ampsim.received().find("AC<CR>STAT<CR>GPIO OFF<CR>EXT ON<CR>RM ON<CR>DM B79D<CR>"
                               "DM B799<CR>DM B79B<CR>DM B791<CR>DM B7A1<CR>AUTOTUNE<CR><CR><LF>"),
        std::string::npos)
        << ampsim.log();
    ASSERT_TRUE(ampsim.logged("-> EXT OFF\n")) << ampsim.log();

    // Powered and operating, the amplifier's meter lines move the bars.
    send("AC ON");
    ASSERT_TRUE(ampsim.logged("<- STATE = STANDBY")) << ampsim.log();
    ASSERT_TRUE(waitFor([&] { return meter.Bar[2].shownValue() > 0; })) << ampsim.log();
    send("OPER ON");
    ASSERT_TRUE(waitFor([&] {
        return meter.Bar[0].shownValue() >= 60 && meter.Bar[3].shownValue() >= 30 &&
               meter.Bar[2].shownValue() >= 50;
    })) << ampsim.log();
    EXPECT_EQ(meter.Bar[1].shownValue(), 3);
    send("OPER OFF");
    // Back in standby the output power falls, and the held peak is released.
    ASSERT_TRUE(waitFor([&] { return meter.Bar[0].shownValue() == 0; })) << ampsim.log();

    // "SF": the viewer opens with the decoded soft-fault log.
    send("SF");
    ASSERT_TRUE(waitFor([&] { return faults.Me.visible(); })) << ampsim.log();
    EXPECT_EQ(faults.Label1.caption(), "Last 8 Soft Faults (8 = Last)");
    const char* numbers[] = {"3", "17", "5", "0", "0", "0", "12", "20"};
    for (long row = 1; row <= 8; ++row)
        EXPECT_EQ(faults.FlexGrid2.textMatrix(row, 1), numbers[row - 1]) << row;
    EXPECT_EQ(faults.FlexGrid2.textMatrix(2, 2), "Soft");
    EXPECT_EQ(faults.FlexGrid2.textMatrix(8, 2), "Soft");
    EXPECT_EQ(faults.FlexGrid2.textMatrix(1, 2), "-");
    EXPECT_TRUE(messages.shown.empty());

    // Shutdown saves both windows' geometry.
    meter.Me.movedByUser(2400, 2500, 8000, 7500);
    form.Me.requestClose();
    EXPECT_FALSE(port.portOpen());
    EXPECT_EQ(stored("frmGPIOLeft"), "2400");
    EXPECT_EQ(stored("frmGPIOHeight"), "7500");
    EXPECT_EQ(stored("frmFaultWidth"), "5490");
    EXPECT_EQ(stored("Meter"), "True");
}

}  // namespace
}  // namespace korvel::controller

int main(int argc, char** argv) {
    return korvel::integration::runWithAmpsimPath(argc, argv, korvel::controller::ampsimPath);
}
