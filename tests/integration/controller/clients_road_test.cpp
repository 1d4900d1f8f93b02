// Korvel's clients of the outside programs with the real korvel program (offscreen) and
// linkpeer playing each program on the private session bus of dbus-run-session: the amplifier
// simulator receives the forwarded "freq" lines; a program that ends brings the connection
// message at the next check. Waits on events with generous bounds; asserts no timings.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <sstream>

#include "ampsim_process.h"
#include "korvel_program_main.h"
#include "shell/view/korvel_program.h"

namespace korvel::controller {
namespace {

QString ampsimPath, linkpeerPath;
constexpr int boundMs = 30000;

bool waitFor(const std::function<bool()>& condition) {
    return integration::waitFor(condition, boundMs);
}

class ClientsRoad : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(integration::usePrivateConfiguration(folder, folder.path() + "/amp"));
        ASSERT_TRUE(ampsim.start(ampsimPath, folder.path() + "/amp", {}));
    }
    void TearDown() override {
        if (program) {
            program->form().Form_Unload();
            program.reset();
        }
        peer.kill();
        peer.waitForFinished(5000);
        ampsim.stop();
    }
    void storeSource(const char* key) {
        QDir().mkpath(folder.path() + "/korvel/store");
        QFile file(folder.path() + "/korvel/store/Korvel.ini");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("[Settings]\nMeter=False\n") + key + "=1\n");
    }
    // linkpeer serving the topic with its items; lines written to it change them.
    void serve(const QString& topic, const QStringList& items) {
        peer.setProgram(linkpeerPath);
        peer.setArguments(QStringList{"serve", topic} + items);
        peer.start();
        ASSERT_TRUE(peer.waitForStarted());
    }
    void set(const QByteArray& assignment) { peer.write(assignment + "\n"); }
    void startKorvel() {
        program = std::make_unique<KorvelProgram>();
        program->start();
        ASSERT_TRUE(ampsim.logged("-> ANTENNA = ON\n")) << ampsim.log();
    }

    QTemporaryDir folder;
    integration::AmpsimProcess ampsim{boundMs};
    QProcess peer;
    std::unique_ptr<KorvelProgram> program;
};

TEST_F(ClientsRoad, TheCommanderFrequencyReachesTheAmplifier) {
    storeSource("LabCommAap");
    serve("CI-V Commander|DDEServer", {"XmitFreq=14195.0"});
    startKorvel();
    // Forwarding starts 6 s after the link opened, with the value the program holds.
    ASSERT_TRUE(ampsim.logged("-> freq 14195\n")) << ampsim.log();
    set("XmitFreq=7050.0");
    ASSERT_TRUE(ampsim.logged("-> freq 7050\n")) << ampsim.log();
    EXPECT_EQ(program->form().Label6.caption(), "7050");
}

// Texts that are no frequency the amplifier can use, as an outside program may serve them,
// reach the amplifier as nothing; the next good frequency goes through.
TEST_F(ClientsRoad, HostileCommanderTextsNeverReachTheAmplifier) {
    storeSource("LabCommAap");
    serve("CI-V Commander|DDEServer", {"XmitFreq=14195.0"});
    startKorvel();
    ASSERT_TRUE(ampsim.logged("-> freq 14195\n")) << ampsim.log();
    for (const char* hostile : {"-7050", "1e308", "99999999999", "7,050.00", "abc", "nan", "144300",
                                "0", "1000", "14025\tOPER ON"})
        set(QByteArray("XmitFreq=") + hostile);
    set(QByteArray("XmitFreq=") + QByteArray(1'000'000, '7'));
    set("XmitFreq=21300");
    ASSERT_TRUE(ampsim.logged("-> freq 21300\n")) << ampsim.log();
    std::istringstream lines(ampsim.log());
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("-> freq", 0) == 0) {
            EXPECT_TRUE(line == "-> freq 14195" || line == "-> freq 21300") << line;
        }
}

TEST_F(ClientsRoad, HamRadioDeluxeIsForwardedAndItsLossIsReported) {
    storeSource("HRDApplication");
    serve("HRD_RADIO_000|HRD_CAT", {"HRD_FREQUENCY=21.305.000", "HRD_HERTZ_B=7050000"});
    startKorvel();
    ASSERT_TRUE(ampsim.logged("-> freq 21300\n")) << ampsim.log();
    EXPECT_EQ(program->form().Text50.text(), "21305");
    set("HRD_FREQUENCY=14.195.000");
    ASSERT_TRUE(ampsim.logged("-> freq 14190\n")) << ampsim.log();

    const std::size_t openBefore = program->messages().openCount();
    peer.kill();
    peer.waitForFinished(5000);
    ASSERT_TRUE(waitFor([&] { return program->messages().openCount() > openBefore; }));
}

}  // namespace
}  // namespace korvel::controller

int main(int argc, char** argv) {
    return korvel::integration::runWithProgramPaths(
        argc, argv, {&korvel::controller::ampsimPath, &korvel::controller::linkpeerPath},
        "AMPSIM LINKPEER");
}
