#include "shell/view/qt_shell_services.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

namespace korvel::controller {

bool QtShellServices::openDocument(const std::string& path) {
    const QString file = QString::fromStdString(path);
    if (!QFileInfo::exists(file))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

bool QtShellServices::startSystemInformation() {
    for (const char* tool : {"hardinfo", "gnome-system-monitor", "plasma-systemmonitor",
                             "ksysguard", "xfce4-taskmanager", "lxtask"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(tool));
        if (!found.isEmpty() && QProcess::startDetached(found, {}))
            return true;
    }
    return false;
}

void QtShellServices::closeWindowByTitle(const std::string& title) {
    desktop_.closeWindowByTitle(title);
}

void QtShellServices::quit() {
    // exit() rather than quit(): quit() first asks every window to close, and the main
    // window leaves closing to its logic, which has just run its unload.
    QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
}

}  // namespace korvel::controller
