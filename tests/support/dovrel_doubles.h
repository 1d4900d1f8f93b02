// The test doubles a Dovrel window runs on: manual clock, fake serial port and devices, recorded
// messages, the in-memory link with a server side for the window and a client side for the
// test, and the fake key state. The unit-test fixture and the fuzz targets derive from it, so
// the window (a member of the derived class) goes before the doubles it uses.
#pragma once

#include <string>

#include "clock/manual_clock.h"
#include "keys/key_state.h"
#include "link/memory_transport.h"
#include "messages/messages.h"
#include "serial/fake_serial_devices.h"
#include "serial/fake_serial_port.h"
#include "shell/frm_dovrel.h"

namespace korvel::testing {

struct DovrelDoubles {
    // What the window needs, with its ini file at `iniPath`.
    dovrel::frm_Dovrel::Services services(const std::string& iniPath) {
        return dovrel::frm_Dovrel::Services{clock, port,    messages, serverLink,
                                            keys,  iniPath, "1.2.3",  devices};
    }
    // What a link client reads for item `name` of "Dovrel|Talk" (the failure in <>).
    std::string item(const std::string& name) {
        std::string value;
        auto failure = clientLink.request({"Dovrel", "Talk"}, name, value);
        return failure ? "<" + failure->description + ">" : value;
    }

    ManualClock clock;
    FakeSerialPort port{PortMap("/nonexistent/ports.ini")};
    FakeSerialDevices devices;
    RecordingMessages messages;
    link::MemoryBus bus;
    link::MemoryTransport serverLink{bus};
    link::MemoryTransport clientLink{bus};
    keys::FakeKeyState keys;
};

}  // namespace korvel::testing
