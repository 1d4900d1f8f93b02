// One Dovrel window on the test doubles for the Dovrel targets: manual clock, fake serial
// port, recorded messages, the in-memory link with a client on it, the fake key state and
// Dovrel.ini in the fuzz folder. The invariants every state of the window must keep are
// checked by checkInvariants().
#pragma once

#include <memory>

#include "clock/manual_clock.h"
#include "fuzz_folder.h"
#include "fuzz_support.h"
#include "keys/key_state.h"
#include "link/memory_transport.h"
#include "messages/messages.h"
#include "protocols/reply_framer.h"
#include "serial/fake_serial_port.h"
#include "shell/frm_dovrel.h"

namespace fuzz {

struct DovrelStation {
    explicit DovrelStation(const std::string& iniContent)
        : iniPath((Folder::path() / "Dovrel.ini").string()) {
        Folder::writeFile(iniPath, iniContent);
        window = std::make_unique<dovrel::frm_Dovrel>(dovrel::frm_Dovrel::Services{
            clock, port, messages, serverLink, keys, iniPath, "1.2.3"});
    }
    ~DovrelStation() { window.reset(); }

    // What a link client reads for `item`.
    std::string item(const std::string& name) {
        std::string value;
        auto failure = clientLink.request({"Dovrel", "Talk"}, name, value);
        return failure ? "<" + failure->description + ">" : value;
    }

    void checkInvariants() {
        dovrel::frm_Dovrel& w = *window;
        FUZZ_CHECK(w.MSComm2.Text1.text().size() <= dovrel::lineBufferLimit);
        FUZZ_CHECK(w.MSComm2.Text8.text().size() <= dovrel::TransceiverPort::civTraceLimit);
        FUZZ_CHECK(w.panel.Digital1.text().size() == 10);
        FUZZ_CHECK(w.panel.Digital2.text().size() == 10);
        for (auto* label : {&w.panel.lbl1, &w.panel.lbl2, &w.panel.lbl6}) {
            FUZZ_CHECK(!label->caption().empty() && label->caption().size() <= 5);
            FUZZ_CHECK(item(label->name()) == label->caption());
        }
    }

    std::string iniPath;
    korvel::ManualClock clock;
    korvel::FakeSerialPort port{korvel::PortMap("/nonexistent/ports.ini")};
    korvel::RecordingMessages messages;
    korvel::link::MemoryBus bus;
    korvel::link::MemoryTransport serverLink{bus};
    korvel::link::MemoryTransport clientLink{bus};
    korvel::keys::FakeKeyState keys;
    std::unique_ptr<dovrel::frm_Dovrel> window;
};

}  // namespace fuzz
