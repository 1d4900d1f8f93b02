// The desktop services of the running programs: close by title is a Close call (korvel.App1 on
// object / of the title's bus name) sent without waiting for an answer, or, when no program
// owns that name, a close request to the X11 windows with exactly that title; the process snapshot
// reads /proc; programs start detached through QProcess, found in the program's own folder
// first, then on PATH.
#pragma once

#include <QDBusConnection>

#include "desktop/desktop.h"

namespace korvel::desktop {

class DesktopServices : public Desktop {
  public:
    explicit DesktopServices(QDBusConnection connection = QDBusConnection::sessionBus());
    void closeWindowByTitle(const std::string& title) override;
    std::vector<ProcessInfo> processSnapshot() override;
    Failure startProgram(const std::string& name) override;

  private:
    QDBusConnection connection_;
};

}  // namespace korvel::desktop
