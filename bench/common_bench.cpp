// Speed of the runtime's hot paths: the text helpers every parser uses, an ini read as the
// programs do at start, and a serial round trip through the real backend on a pseudo-terminal.
#include <benchmark/benchmark.h>
#include <pty.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <filesystem>
#include <fstream>

#include "serial/qt_serial_port.h"
#include "settings/profile_file.h"
#include "text/basic_text.h"

namespace korvel {
namespace {

// Runs the same parse-and-format steps on one fixed reply in every iteration. DoNotOptimize keeps
// the formatted text and the find result, so the compiler cannot drop calls whose values are
// otherwise unused.
void TextHelpers(benchmark::State& state) {
    const std::string reply = "IF00014195000     +00000000002000000 ;";
    for (auto _ : state) {
        auto khz = text::mid(reply, 6, 8);
        double value = text::numberValue(khz);
        benchmark::DoNotOptimize(text::formatNumber(value / 1000.0, "0#.####000"));
        benchmark::DoNotOptimize(text::find(reply, "+"));
    }
}
BENCHMARK(TextHelpers);

void IniRead(benchmark::State& state) {
    const auto path = std::filesystem::temp_directory_path() / "korvel-bench.ini";
    {
        std::ofstream out(path);
        out << "[Position]\nFormLeft=3000\nFormTop=2000\nFormWidth=3990\nFormHeight=3210\n"
               "FormVisible=1\n[Settings]\nSettings2=9600,n,8,1\nComport2=1\n[Mode]\nTRXComm=2\n";
    }
    ProfileFile ini(path.string());
    for (auto _ : state)
        benchmark::DoNotOptimize(ini.readInt("Mode", "TRXComm", 2));
    std::filesystem::remove(path);
}
BENCHMARK(IniRead);

// One command out and one reply back through QSerialPort and a pseudo-terminal echo.
void SerialRoundTrip(benchmark::State& state) {
    int controller = -1, device = -1;
    char name[256] = {};
    // Without a pseudo-terminal, the benchmark is reported as skipped with this message and does
    // not run.
    if (openpty(&controller, &device, name, nullptr, nullptr) != 0) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    const auto map = std::filesystem::temp_directory_path() / "korvel-bench-ports.ini";
    // The temporary stream is flushed and closed at the end of this statement. The map, which
    // names the device end as entry 1 of [Ports], is therefore complete before PortMap reads it.
    std::ofstream(map) << "[Ports]\n1=" << name << "\n";
    QtSerialPort port{PortMap(map.string())};
    port.setPortOpen(true);
    QSocketNotifier echo(controller, QSocketNotifier::Read);
    // Reads whatever the port wrote to the device end and writes it straight back, so each command
    // returns as its own reply.
    QObject::connect(&echo, &QSocketNotifier::activated, [controller] {
        char buffer[256];
        ssize_t n = ::read(controller, buffer, sizeof buffer);
        if (n > 0 && ::write(controller, buffer, static_cast<size_t>(n)) < 0)
            return;
    });
    std::string received;
    port.onReceive = [&] { received += port.input(); };
    const std::string command = "freq 14195\r\n";
    for (auto _ : state) {
        received.clear();
        port.output(command);
        // Blocks in Qt's event loop until the notifier and the port deliver their events. The
        // iteration ends once as many bytes have come back as were sent, here 12.
        while (received.size() < command.size())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    port.setPortOpen(false);
    ::close(device);
    ::close(controller);
    std::filesystem::remove(map);
}
BENCHMARK(SerialRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvel

int main(int argc, char** argv) {
    // The application object exists before any benchmark runs, because the serial round trip needs
    // Qt's event loop and socket notifiers.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
