// A loaded main window on the manual clock with a fake serial port, an in-memory settings
// store, the link in memory and recording doubles for messages, desktop, fault viewer, meter
// panel and the outside-program clients.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clock/manual_clock.h"
#include "link/memory_transport.h"
#include "serial/fake_serial_port.h"
#include "shell/frm_alpha.h"

namespace korvel::controller {

// Counts loads and decodes and keeps the last input line and the visibility it was given.
struct RecordingFaultViewer : FaultViewer {
    void load() override { ++loads; }
    void setInput(const std::string& line) override { input = line; }
    void decode() override { ++decodes; }
    void setVisible(bool v) override { visible = v; }
    std::string input;
    int loads = 0, decodes = 0;
    bool visible = false;
};

// Keeps every raw reading in order, whether the panel is shown and how often its start timer was
// enabled.
struct RecordingMeterPanel : MeterPanel {
    void setRawValue(const std::string& readings) override { raw.push_back(readings); }
    void show() override { shown = true; }
    void hide() override { shown = false; }
    void enableStartTimer() override { ++startTimers; }
    std::vector<std::string> raw;
    bool shown = false;
    int startTimers = 0;
};

// Every call of the clients' routines, by name, in order.
struct RecordingTransceiverClients : TransceiverClients {
    void load() override { calls.push_back("load"); }
    void unload() override { calls.push_back("unload"); }
    void start() override { calls.push_back("start"); }
    void ExitDXLab() override { calls.push_back("ExitDXLab"); }
    void Label7_change() override { calls.push_back("Label7_change"); }
    void HRDStart() override { calls.push_back("HRDStart"); }
    void ExitHRD() override { calls.push_back("ExitHRD"); }
    void Label3_Change() override { calls.push_back("Label3_Change"); }
    void Text5_Change() override { calls.push_back("Text5_Change"); }
    void Text4_Change() override { calls.push_back("Text4_Change"); }
    std::vector<std::string> calls;
};

// Members are built in declaration order, so form comes last, after every double it is handed.
// Moving it up would give it members that are not yet constructed.
class Station : public ::testing::Test {
  protected:
    ManualClock clock;
    FakeSerialPort port{PortMap("/nonexistent/ports.ini")};
    MemorySettingsStore store;
    RecordingMessages messages;
    RecordingShellServices shell;
    RecordingFaultViewer faults;
    RecordingMeterPanel meter;
    link::MemoryBus bus;
    // bus is declared before link because link is built on it.
    link::MemoryTransport link{bus};
    desktop::FakeDesktop desktop;
    RecordingTransceiverClients clients;
    frmAlpha form{frmAlphaServices{clock, port, store, messages, shell, faults, meter, link,
                                   desktop, clients}};

    // Keys go to the "Korvel" / "Settings" section, the one the form reads at load and writes at
    // unload.
    void store_(const std::string& key, const std::string& value) {
        store.save("Korvel", "Settings", key, value);
    }
    std::string stored(const std::string& key) const {
        // "<absent>" tells a key that was never saved apart from one saved with an empty value.
        return store.get("Korvel", "Settings", key, "<absent>");
    }
    // Loads the window and lets Timer2 open the port; forgets what was written so far.
    void loadAndOpen() {
        form.Form_Load();
        clock.advance(2000);
        ASSERT_TRUE(port.portOpen());
        port.clearWrites();
    }
    void receive(const std::string& chunk) { port.arrive(chunk); }
    // Reads column 1, the value column beside the labels in column 0, e.g. "Status indicator" in
    // row 0.
    std::string cell(long row) const { return form.flex1.textMatrix(row, 1); }
    ui::Color stateColor(int index) const { return form.Command1[std::size_t(index)].backColor(); }
    std::string timekey() const { return form.sbrStatus.panelText("timekey"); }
    // Band (0-8) and segment (0-4) buttons lit yellow.
    std::vector<int> litBands() const {
        std::vector<int> lit;
        for (int i = 0; i < 9; ++i)
            if (form.Command10[std::size_t(i)].backColor() == ui::colors::yellow)
                lit.push_back(i);
        return lit;
    }
    std::vector<int> litSegments() const {
        std::vector<int> lit;
        for (int i = 0; i < 5; ++i)
            if (form.Command11[std::size_t(i)].backColor() == ui::colors::yellow)
                lit.push_back(i);
        return lit;
    }
};

}  // namespace korvel::controller
