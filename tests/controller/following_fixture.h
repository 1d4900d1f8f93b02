// Korvel's main window beside a frequency server on the in-memory link: FakeServer serves
// "Dovrel|Talk" with the items lbl1 to lbl6 and the execute commands "10" and "11" as the
// servers do, and records every command. The server can be started and ended at any time (its
// program leaving the bus); the window's start sequence links to it.
#pragma once

#include <memory>

#include "link/source.h"
#include "station_fixture.h"

namespace korvel::controller {

struct FakeServer {
    // serving false: the program has started but serves nothing yet.
    explicit FakeServer(link::MemoryBus& bus, bool serving = true)
        : transport(bus), source(transport, "Dovrel", "Talk"), title(transport, "Dovrel", "") {
        for (link::ItemLabel* item : {&lbl1, &lbl2, &lbl3, &lbl4, &lbl5, &lbl6}) {
            item->setText("0");
            source.addItem(*item);
        }
        source.onExecute = [this](const std::string& command) {
            commands.push_back(command);
            if (command == "10")
                lbl5.setText("5");
            if (command == "11")
                lbl5.setText("7");
        };
        if (serving)
            source.start();
    }
    void serve() { source.start(); }
    link::MemoryTransport transport;
    link::Source source;
    // Owning the name without serving the topic, as a program claiming its title does.
    link::Source title;
    link::ItemLabel lbl1{"lbl1"}, lbl2{"lbl2"}, lbl3{"lbl3"}, lbl4{"lbl4"}, lbl5{"lbl5"},
        lbl6{"lbl6"};
    std::vector<std::string> commands;
};

class Following : public Station {
  protected:
    std::unique_ptr<FakeServer> server;

    void startServer() { server = std::make_unique<FakeServer>(bus); }
    void endServer() { server.reset(); }
    // The radio's transmit frequency as the server publishes it.
    void tune(const std::string& kHz) { server->lbl6.setText(kHz); }
    int count(const std::string& command) const {
        return int(std::count(server->commands.begin(), server->commands.end(), command));
    }
    // Loads with the source stored, lets Timer2 open the port and the start sequence link.
    void loadLinked(const char* sourceKey = "DovrelTRX") {
        store_(sourceKey, "1");
        startServer();
        form.Form_Load();
        clock.advance(3000);
        ASSERT_TRUE(port.portOpen());
        ASSERT_TRUE(form.lbl4Link.isOpen());
        port.clearWrites();
    }
    std::string written() const { return port.written(); }
};

}  // namespace korvel::controller
