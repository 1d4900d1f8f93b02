// Korvel's main window with its real fault viewer and meter panel, on the real serial backend
// and clock, against ampsim on a pseudo-terminal: the meter panel's start burst reaches the
// amplifier as one write, its "RM" lines move the bars, and "SF" opens the fault viewer with
// the decoded soft-fault log. Waits on events with generous bounds; asserts no timings.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>

#include "clock/qt_clock.h"
#include "faults/frm_fault_code.h"
#include "meter/frm_gpio.h"
#include "serial/qt_serial_port.h"
#include "settings/profile_file.h"
#include "settings/settings_store.h"
#include "shell/frm_alpha.h"
#include "shell/window_adapters.h"

namespace korvel::controller {
namespace {

QString ampsimPath;

bool waitFor(const std::function<bool()>& condition, int boundMs = 30000) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (!condition()) {
        if (elapsed.elapsed() > boundMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

class KorvelWindowsRoad : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(configured);
        const QString link = folder.path() + "/amp";
        ampsim.setProgram(ampsimPath);
        ampsim.setArguments(
            {"--link", link, "--warmup", "1", "--log-raw", "--soft-faults", "3,17,5,0,0,0,12,20"});
        QObject::connect(&ampsim, &QProcess::readyReadStandardOutput,
                         [this] { log += ampsim.readAllStandardOutput().toStdString(); });
        ampsim.start();
        ASSERT_TRUE(waitFor([&] { return QFile::exists(link); }));
    }
    void TearDown() override {
        ampsim.terminate();
        ampsim.waitForFinished(5000);
    }
    // A private configuration folder whose port 1 is ampsim's link; set before the port and
    // the store are made, as they find their files when they are made.
    bool useFolder() {
        if (!folder.isValid())
            return false;
        qputenv("XDG_CONFIG_HOME", folder.path().toUtf8());
        QDir().mkpath(folder.path() + "/korvel");
        QFile ports(folder.path() + "/korvel/ports.ini");
        if (!ports.open(QIODevice::WriteOnly))
            return false;
        ports.write(("[Ports]\n1=" + folder.path() + "/amp\n").toUtf8());
        return true;
    }
    bool logged(const std::string& text) {
        return waitFor([&] { return log.find(text) != std::string::npos; });
    }
    // Everything ampsim received, chunk after chunk, as its raw log shows it.
    std::string received() const {
        std::string all;
        std::size_t at = 0;
        while ((at = log.find("=> ", at)) != std::string::npos) {
            const std::size_t end = log.find('\n', at);
            all += log.substr(at + 3, end - at - 3);
            at = end;
        }
        return all;
    }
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
    bool configured = useFolder();
    QProcess ampsim;
    std::string log;
    QtClock clock;
    QtSerialPort port;
    IniSettingsStore store;
    RecordingMessages messages;
    RecordingShellServices shell;
    frmFaultCode faults{store, messages, KORVEL_SOURCE_DATA_DIR};
    FrmAlphaAmplifierCommands commands{form};
    frmGPIO meter{clock, store, commands};
    frmAlpha form{frmAlphaServices{clock, port, store, messages, shell, faults, meter}};
};

TEST_F(KorvelWindowsRoad, MeterBurstBarsAndSoftFaultLog) {
    form.Form_Load();
    EXPECT_TRUE(meter.Me.visible());
    EXPECT_EQ(form.meterPanelShown, 1);
    EXPECT_FALSE(faults.Me.visible());

    // The port opens, then the meter panel's start burst goes out as one line.
    ASSERT_TRUE(logged("-> ANTENNA = ON\n")) << log;
    ASSERT_TRUE(logged("-> AUTOTUNE\n")) << log;
    EXPECT_NE(received().find("AC<CR>STAT<CR>GPIO OFF<CR>EXT ON<CR>RM ON<CR>DM B79D<CR>"
                              "DM B799<CR>DM B79B<CR>DM B791<CR>DM B7A1<CR>AUTOTUNE<CR><CR><LF>"),
              std::string::npos)
        << log;
    ASSERT_TRUE(logged("-> EXT OFF\n")) << log;

    // Powered and operating, the amplifier's meter lines move the bars.
    send("AC ON");
    ASSERT_TRUE(logged("<- STATE = STANDBY")) << log;
    ASSERT_TRUE(waitFor([&] { return meter.Bar[2].shownValue() > 0; })) << log;
    send("OPER ON");
    ASSERT_TRUE(waitFor([&] {
        return meter.Bar[0].shownValue() >= 60 && meter.Bar[3].shownValue() >= 30 &&
               meter.Bar[2].shownValue() >= 50;
    })) << log;
    EXPECT_EQ(meter.Bar[1].shownValue(), 3);
    send("OPER OFF");
    // Back in standby the output power falls, and the held peak is released.
    ASSERT_TRUE(waitFor([&] { return meter.Bar[0].shownValue() == 0; })) << log;

    // "SF": the viewer opens with the decoded soft-fault log.
    send("SF");
    ASSERT_TRUE(waitFor([&] { return faults.Me.visible(); })) << log;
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
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    korvel::controller::ampsimPath = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    return RUN_ALL_TESTS();
}
