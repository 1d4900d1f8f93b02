// What the meter panel needs of the main window's serial link: sending one command (put into
// the command line and sent with CR LF by the send routine, nothing written while the port is
// closed) and leaving the amplifier's extended mode. The main window's adapter provides it;
// tests record the commands.
#pragma once

#include <string>
#include <vector>

namespace korvel::controller {

class AmplifierCommands {
  public:
    virtual ~AmplifierCommands() = default;
    virtual void sendCommand(const std::string& commandLine) = 0;
    virtual void FabrikmodeAusschalten() = 0;
};

class RecordingAmplifierCommands : public AmplifierCommands {
  public:
    void sendCommand(const std::string& commandLine) override { sent.push_back(commandLine); }
    void FabrikmodeAusschalten() override { sent.push_back("EXT OFF"); }
    std::vector<std::string> sent;
};

}  // namespace korvel::controller
