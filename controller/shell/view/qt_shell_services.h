// The desktop services of the running Korvel: the help page in the default browser, the
// system-information tool if one is installed, close by title through the suite's desktop
// services, and quitting the event loop.
#pragma once

#include "desktop/desktop.h"
#include "shell/shell_services.h"

namespace korvel::controller {

class QtShellServices : public ShellServices {
  public:
    explicit QtShellServices(desktop::Desktop& desktop) : desktop_(desktop) {}
    bool openDocument(const std::string& path) override;
    bool startSystemInformation() override;
    void closeWindowByTitle(const std::string& title) override;
    void quit() override;

  private:
    desktop::Desktop& desktop_;
};

}  // namespace korvel::controller
