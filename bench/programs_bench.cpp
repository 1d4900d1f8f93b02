// Speed and memory of the two receive paths the station depends on, on the test doubles and
// the manual clock: Korvel's handling of an amplifier status block (terminal append, reply
// parser, grid, buttons) and of a meter line, and Dovrel's handling of one poll answer of a
// Kenwood radio (framing, parsers, displays, published items); and on a CI-V bus, one request's
// echo and answer cut into frames and read, beside the same bytes written into the trace the
// diagnostic box shows.
#include <benchmark/benchmark.h>

#include "amplifier/meter_panel.h"
#include "clock/manual_clock.h"
#include "dovrel_doubles.h"
#include "faults/fault_viewer.h"
#include "korvel_doubles.h"
#include "messages/messages.h"
#include "protocols/civ_decoder.h"
#include "protocols/civ_framer.h"
#include "protocols/civ_frames.h"
#include "rig_state.h"
#include "serial/fake_serial_port.h"
#include "settings/settings_store.h"
#include "shell/frm_alpha.h"

namespace {

using namespace korvel;

struct KorvelStation {
    ManualClock clock;
    FakeSerialPort port{PortMap("/nonexistent/ports.ini")};
    MemorySettingsStore store;
    RecordingMessages messages;
    controller::RecordingShellServices shell;
    controller::NoFaultViewer faults;
    controller::NoMeterPanel meter;
    controller::FollowingDoubles doubles;
    controller::frmAlpha form{controller::frmAlphaServices{clock, port, store, messages, shell,
                                                           faults, meter, doubles.link,
                                                           doubles.desktop, doubles.clients}};
    KorvelStation() {
        form.Form_Load();
        clock.advance(2000);  // the start-up timer opens the port
    }
};

void KorvelStatusBlock(benchmark::State& state) {
    KorvelStation station;
    const std::string block =
        "STATE = STANDBY\r\nMODE = HIGH\r\nFREQUENCY = 14195 kHz\r\nBAND = 5\r\nSEGMENT = 3\r\n"
        "TUNE = 56\r\nLOAD = 42\r\n\r\n";
    // As a 9600-baud line delivers it: in pieces.
    const std::string pieces[] = {block.substr(0, 37), block.substr(37, 40), block.substr(77)};
    for (auto _ : state)
        for (const auto& piece : pieces)
            station.port.arrive(piece);
    state.counters["term_chars"] = static_cast<double>(station.form.Term.text().size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * block.size()));
}
BENCHMARK(KorvelStatusBlock);

void KorvelMeterLine(benchmark::State& state) {
    KorvelStation station;
    const std::string line =
        "RM" +
        std::string{char(48 + 60), char(48 + 3), char(48 + 40), char(48 + 0), char(48 + 20)} +
        "\r\n";
    for (auto _ : state)
        station.port.arrive(line);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * line.size()));
}
BENCHMARK(KorvelMeterLine);

void DovrelKenwoodPollAnswer(benchmark::State& state) {
    testing::DovrelDoubles doubles;
    FakeSerialPort& port = doubles.port;
    // Every key at its default: a Kenwood radio polled on port 1.
    dovrel::frm_Dovrel window(doubles.services("/nonexistent/Dovrel.ini"));
    window.Form_Load();

    rigsim::RigState rig;
    std::string answers[2];
    for (int i = 0; i < 2; ++i) {
        rig.vfoAHz = i == 0 ? 14195000 : 7050000;  // the published frequency changes each time
        answers[i] = rigsim::readAnswer(rigsim::Protocol::Kenwood, rig, "IF") +
                     rigsim::readAnswer(rigsim::Protocol::Kenwood, rig, "FA") +
                     rigsim::readAnswer(rigsim::Protocol::Kenwood, rig, "FB");
    }
    std::size_t which = 0;
    for (auto _ : state) {
        port.arrive(answers[which]);
        which ^= 1;
    }
    state.counters["port_open"] = port.portOpen() ? 1 : 0;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * answers[0].size()));
}
BENCHMARK(DovrelKenwoodPollAnswer);

// The echo of the request and the IC-7000's answer for 14 195 000 Hz, as one request brings.
std::string civRequestAndAnswer() {
    const unsigned char bytes[] = {0xFE, 0xFE, 0x70, 0xE0, 0x03, 0xFD, 0xFE, 0xFE, 0xE0,
                                   0x70, 0x03, 0x00, 0x50, 0x19, 0x14, 0x00, 0xFD};
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

void DovrelCivFramer(benchmark::State& state) {
    const std::string line = civRequestAndAnswer();
    dovrel::civ::Framer framer;
    std::size_t found = 0;
    for (auto _ : state) {
        framer.feed(line, [&](const dovrel::civ::Frame& frame) {
            if (auto digits = dovrel::civ::frequencyOf(frame, 0x70))
                found += digits->size();
        });
    }
    benchmark::DoNotOptimize(found);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * line.size()));
}
BENCHMARK(DovrelCivFramer);

void DovrelCivTrace(benchmark::State& state) {
    const std::string line = civRequestAndAnswer();
    for (auto _ : state) {
        std::string trace;
        dovrel::civ::appendToTrace(trace, line);
        benchmark::DoNotOptimize(trace);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * line.size()));
}
BENCHMARK(DovrelCivTrace);

}  // namespace

BENCHMARK_MAIN();
