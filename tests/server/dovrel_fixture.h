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

class DovrelFixture : public ::testing::Test {
  protected:
    DovrelFixture() {
        folder =
            std::filesystem::temp_directory_path() /
            ("dovrel-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + std::to_string(counter()++));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    ~DovrelFixture() override {
        window.reset();
        std::filesystem::remove_all(folder);
    }
    static int& counter() {
        static int n = 0;
        return n;
    }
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

    std::filesystem::path folder;
    korvel::ManualClock clock;
    korvel::FakeSerialPort port{korvel::PortMap("/nonexistent/ports.ini")};
    korvel::RecordingMessages messages;
    korvel::link::MemoryBus bus;
    korvel::link::MemoryTransport serverLink{bus};
    korvel::link::MemoryTransport clientLink{bus};
    korvel::keys::FakeKeyState keys;
    std::unique_ptr<dovrel::frm_Dovrel> window;
};
