// Desktop services the main window needs beyond its serial port, clock, settings and
// messages: opening a document in the desktop's browser, starting the system-information
// tool, asking another program's window to close by its title, and ending the program.
// The Qt program provides the real ones; tests use RecordingShellServices.
#pragma once

#include <string>
#include <vector>

namespace korvel::controller {

class ShellServices {
  public:
    virtual ~ShellServices() = default;
    // Opens a local file (the help page) in the desktop's default browser; false on failure.
    virtual bool openDocument(const std::string& path) = 0;
    // Starts the system-information tool; false when none is installed.
    virtual bool startSystemInformation() = 0;
    // Asks the window with exactly this title to close, without waiting.
    virtual void closeWindowByTitle(const std::string& title) = 0;
    // Ends the program once the current handler has returned.
    virtual void quit() = 0;
};

class RecordingShellServices : public ShellServices {
  public:
    bool openDocument(const std::string& path) override {
        opened.push_back(path);
        return true;
    }
    bool startSystemInformation() override { return systemInformationAvailable; }
    void closeWindowByTitle(const std::string& title) override { closed.push_back(title); }
    void quit() override { ++quits; }

    std::vector<std::string> opened;
    std::vector<std::string> closed;
    bool systemInformationAvailable = false;
    int quits = 0;
};

}  // namespace korvel::controller
