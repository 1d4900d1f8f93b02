// Korvel's reply parser on everything the amplifier may send: the window loads, its port
// opens, then the input arrives in reads cut at 0x1E, with one second passing at each 0x1D.
// Properties: the line and block buffers and the terminal stay within their bounds; the
// status grid's cells stay short; the meter panel gets five-character readings; the fault
// viewer gets text from the line buffer only; tune and load captions show 0 to 100.
#include <string>
#include <vector>

#include "clock/manual_clock.h"
#include "fuzz_support.h"
#include "korvel_doubles.h"
#include "serial/fake_serial_port.h"
#include "shell/frm_alpha.h"
#include "text/basic_text.h"

using namespace korvel;
using namespace korvel::controller;

namespace {

struct FaultViewerDouble : FaultViewer {
    void load() override {}
    void setInput(const std::string& line) override { inputs.push_back(line); }
    void decode() override {}
    void setVisible(bool) override {}
    std::vector<std::string> inputs;
};

struct MeterPanelDouble : MeterPanel {
    void setRawValue(const std::string& readings) override { raw.push_back(readings); }
    void show() override {}
    void hide() override {}
    void enableStartTimer() override {}
    std::vector<std::string> raw;
};

bool captionInRange(const std::string& caption, const std::string& word) {
    if (caption.empty())
        return true;
    if (caption.rfind(word, 0) != 0)
        return false;
    const auto value = text::toInt32(caption.substr(word.size()));
    return value && *value >= 0 && *value <= 100;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    ManualClock clock;
    FakeSerialPort port{PortMap("/nonexistent/ports.ini")};
    MemorySettingsStore store;
    RecordingMessages messages;
    RecordingShellServices shell;
    FaultViewerDouble faults;
    MeterPanelDouble meter;
    FollowingDoubles doubles;
    frmAlpha form{frmAlphaServices{clock, port, store, messages, shell, faults, meter, doubles.link,
                                   doubles.desktop, doubles.clients}};
    form.Form_Load();
    clock.advance(2000);
    FUZZ_CHECK(port.portOpen());
    const std::string tuneCaption = form.Frame7[0].caption();
    const std::string loadCaption = form.Frame7[1].caption();

    std::string chunk;
    auto deliver = [&] {
        port.arrive(chunk);
        FUZZ_CHECK(form.Text1.text().size() <= replyBufferLimit);
        FUZZ_CHECK(form.txt3.text().size() <= replyBufferLimit);
        FUZZ_CHECK(form.txt5.text().size() <= replyBufferLimit);
        FUZZ_CHECK(form.Term.text().size() <= 16000 + chunk.size());
        for (long r = 1; r < row::count; ++r)
            FUZZ_CHECK(form.flex1.textMatrix(r, 1).size() <= replyBufferLimit);
        for (long r : {row::band, row::seg, row::tune, row::load, row::hv, row::ip})
            FUZZ_CHECK(form.flex1.textMatrix(r, 1).size() <= 7);
        for (const auto& reading : meter.raw)
            FUZZ_CHECK(reading.size() == 5);
        for (const auto& line : faults.inputs)
            FUZZ_CHECK(line.size() <= replyBufferLimit);
        const std::string tune = form.Frame7[0].caption();
        const std::string load = form.Frame7[1].caption();
        FUZZ_CHECK(tune == tuneCaption || captionInRange(tune, "Tune "));
        FUZZ_CHECK(load == loadCaption || captionInRange(load, "Load "));
        chunk.clear();
    };
    while (!in.empty()) {
        const char c = static_cast<char>(in.byte());
        if (c == '\x1e') {
            deliver();
        } else if (c == '\x1d') {
            deliver();
            clock.advance(1000);
        } else {
            chunk += c;
        }
    }
    deliver();
    form.Form_Unload();
    return 0;
}
