// The whole road from the radio to the amplifier with the real programs: the korvel program
// (its window, view and services as the executable assembles them, offscreen) with its source
// stored as "Dovrel TRX auto Tune" and nothing else running starts dovrel itself; rigsim plays
// a Kenwood radio on Dovrel's port, ampsim the amplifier on Korvel's. Tuning the radio brings
// "freq" to the amplifier and its answer lights the band button in Korvel; the manual source
// sends only when the go button is pressed. Runs on the private session bus of
// dbus-run-session; waits on events with generous bounds and asserts no timings.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "ampsim_process.h"
#include "korvel_program_main.h"
#include "shell/view/korvel_program.h"

namespace korvel::controller {
namespace {

QString ampsimPath, rigsimPath, programFolder;
constexpr int boundMs = 30000;

bool waitFor(const std::function<bool()>& condition) {
    return integration::waitFor(condition, boundMs);
}

class FollowingRoad : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(integration::usePrivateConfiguration(folder, folder.path() + "/amp"));
        const QString config = folder.path() + "/korvel/";
        writeFile(config + "ports.ini",
                  "[Ports]\n1=" + folder.path() + "/amp\n2=" + folder.path() + "/rig\n");
        writeFile(config + "Dovrel.ini", "[Mode]\nTRXComm=2\n[CommPort_2]\nPort2=2\n");
        QDir().mkpath(config + "store");
        writeFile(config + "store/Korvel.ini", "[Settings]\nDovrelTRX=1\nMeter=False\n");
        // Korvel starts dovrel from its own folder, else from PATH.
        qputenv("PATH", (programFolder + ":" + qgetenv("PATH")).toUtf8());

        ASSERT_TRUE(ampsim.start(ampsimPath, folder.path() + "/amp", {}));
        rigsim.setProgram(rigsimPath);
        rigsim.setArguments(
            {"--radio", "kenwood", "--link", folder.path() + "/rig", "--set", "freq a 3600000"});
        rigsim.setProcessChannelMode(QProcess::MergedChannels);
        rigsim.start();
        ASSERT_TRUE(waitFor([&] { return QFile::exists(folder.path() + "/rig"); }));
    }
    void TearDown() override {
        if (program) {
            // Korvel's unload asks the Dovrel it started to close.
            program->form().Form_Unload();
            EXPECT_TRUE(waitFor([] {
                return !QDBusConnection::sessionBus().interface()->isServiceRegistered(
                    "korvel.link.Dovrel");
            })) << "Dovrel did not end";
            program.reset();
        }
        rigsim.write("quit\n");
        rigsim.waitForFinished(5000);
        ampsim.stop();
    }
    static void writeFile(const QString& path, const QString& text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
    void tune(long hz) {
        rigsim.write(QByteArray("freq a ") + QByteArray::number(qlonglong(hz)) + "\n");
    }
    int freqLines() const {
        int lines = 0;
        const std::string& log = ampsim.log();
        for (auto at = log.find("-> freq "); at != std::string::npos;
             at = log.find("-> freq ", at + 1))
            ++lines;
        return lines;
    }
    // A later event than any the road could still cause: the amplifier's next status poll.
    bool nextStatusPoll() {
        const auto polls = [&] {
            int n = 0;
            for (auto at = ampsim.log().find("-> STAT"); at != std::string::npos;
                 at = ampsim.log().find("-> STAT", at + 1))
                ++n;
            return n;
        };
        const int before = polls();
        return waitFor([&] { return polls() > before; });
    }
    bool litBand(int index) {
        return waitFor([&] {
            return program->form().Command10[std::size_t(index)].backColor() == ui::colors::yellow;
        });
    }
    frmAlpha& form() { return program->form(); }

    QTemporaryDir folder;
    integration::AmpsimProcess ampsim{boundMs};
    QProcess rigsim;
    std::unique_ptr<KorvelProgram> program;
};

TEST_F(FollowingRoad, KorvelStartsDovrelAndTheAmplifierFollowsTheRadio) {
    program = std::make_unique<KorvelProgram>();
    program->start();
    ASSERT_TRUE(ampsim.logged("-> ANTENNA = ON\n")) << ampsim.log();
    // Korvel started Dovrel, which polls the radio; the first frequency is followed.
    ASSERT_TRUE(ampsim.logged("-> freq 03600\n")) << ampsim.log();
    EXPECT_EQ(form().Frame9.caption(), "TRX Freq");
    EXPECT_TRUE(litBand(1));  // 80 m

    tune(14195000);
    ASSERT_TRUE(ampsim.logged("-> freq 14195\n")) << ampsim.log();
    EXPECT_TRUE(litBand(4));  // 20 m
    EXPECT_EQ(form().lbl5.caption(), "14190");

    // Within the same 10 kHz step nothing new is sent.
    const int sent = freqLines();
    tune(14199000);
    ASSERT_TRUE(waitFor([&] { return form().lbl4.caption() == "14199"; }));
    ASSERT_TRUE(nextStatusPoll());
    // The status poll also sends the frequency every other tick: count only go cycles.
    EXPECT_EQ(ampsim.log().find("-> freq 14199"), ampsim.log().rfind("-> freq 14199"));
    EXPECT_LE(freqLines() - sent, 1);

    // A frequency with a leading zero.
    tune(7050000);
    ASSERT_TRUE(ampsim.logged("-> freq 07050\n")) << ampsim.log();
    EXPECT_TRUE(litBand(2));  // 40 m

    // The manual source: Dovrel is closed and started again; nothing is sent until "Go".
    form().mnuDovrelTRXman.click();
    ASSERT_TRUE(waitFor([&] { return form().lbl4Link.isOpen() && form().Frame4.visible(); }));
    ASSERT_TRUE(waitFor([&] { return form().lbl4.caption() == "07050"; }));
    const int beforeManual = freqLines();
    tune(21300000);
    ASSERT_TRUE(waitFor([&] { return form().lbl4.caption() == "21300"; }));
    ASSERT_TRUE(nextStatusPoll());
    EXPECT_EQ(ampsim.log().find("-> freq 21300"), std::string::npos) << ampsim.log();
    EXPECT_EQ(freqLines(), beforeManual);
    form().Command2.click();
    ASSERT_TRUE(ampsim.logged("-> freq 21300\n")) << ampsim.log();
    EXPECT_TRUE(litBand(6));  // 15 m
    EXPECT_TRUE(waitFor([&] { return form().Command2.backColor() == ui::colors::green; }));
}

}  // namespace
}  // namespace korvel::controller

int main(int argc, char** argv) {
    return korvel::integration::runWithProgramPaths(
        argc, argv,
        {&korvel::controller::ampsimPath, &korvel::controller::rigsimPath,
         &korvel::controller::programFolder},
        "AMPSIM RIGSIM PROGRAM_FOLDER");
}
