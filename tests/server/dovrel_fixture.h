// A Dovrel window on test doubles: manual clock, fake serial port, recorded messages, the
// in-memory link with a client transport, fake key state and an ini file in a fresh folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "clock/manual_clock.h"
#include "keys/key_state.h"
#include "link/memory_transport.h"
#include "messages/messages.h"
#include "serial/fake_serial_port.h"
#include "shell/frm_dovrel.h"
#include "temp_folder.h"

class DovrelFixture : public ::testing::Test {
  protected:
    DovrelFixture() = default;
    ~DovrelFixture() override { window.reset(); }
    std::string iniPath() const { return (folder / "Dovrel.ini").string(); }
    void writeIni(const std::string& text) { std::ofstream(iniPath()) << text; }
    korvel::ProfileFile ini() const { return korvel::ProfileFile(iniPath()); }

    // Creates the window and runs its load.
    dovrel::frm_Dovrel& load() {
        create();
        window->Form_Load();
        return *window;
    }
    dovrel::frm_Dovrel& create() {
        window = std::make_unique<dovrel::frm_Dovrel>(dovrel::frm_Dovrel::Services{
            clock, port, messages, serverLink, keys, iniPath(), "1.2.3"});
        return *window;
    }
    std::string item(const std::string& name) {
        std::string value;
        auto failure = clientLink.request({"Dovrel", "Talk"}, name, value);
        return failure ? "<" + failure->description + ">" : value;
    }

    korvel::testing::TempFolder temp{"dovrel-test"};
    std::filesystem::path folder = temp.dir();
    korvel::ManualClock clock;
    korvel::FakeSerialPort port{korvel::PortMap("/nonexistent/ports.ini")};
    korvel::RecordingMessages messages;
    korvel::link::MemoryBus bus;
    korvel::link::MemoryTransport serverLink{bus};
    korvel::link::MemoryTransport clientLink{bus};
    korvel::keys::FakeKeyState keys;
    std::unique_ptr<dovrel::frm_Dovrel> window;
};
