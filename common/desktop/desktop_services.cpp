#include "desktop/desktop_services.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "desktop/process_snapshot.h"
#include "desktop/x11_window_closer.h"
#include "link/link_names.h"
#include "settings/config_paths.h"

namespace korvel::desktop {

DesktopServices::DesktopServices(QDBusConnection connection) : connection_(std::move(connection)) {}

void DesktopServices::closeWindowByTitle(const std::string& title) {
    const QString busName = QString::fromStdString(link::busName(title));
    // A program of the suite carries its title on the bus; any other program (a companion)
    // is asked through its window on the X server.
    if (!connection_.interface() || !connection_.interface()->isServiceRegistered(busName)) {
        closeX11WindowsTitled(title);
        return;
    }
    auto message = QDBusMessage::createMethodCall(
        busName, QStringLiteral("/"),
        QString::fromUtf8(link::appInterface.data(), qsizetype(link::appInterface.size())),
        QStringLiteral("Close"));
    message.setAutoStartService(false);
    // Sent, not awaited: a title nobody carries just gets an error reply nobody reads.
    connection_.send(message);
}

std::vector<ProcessInfo> DesktopServices::processSnapshot() {
    return readProcessSnapshot();
}

Failure DesktopServices::startProgram(const std::string& name) {
    const QString program = QString::fromStdString(name);
    if (program.isEmpty() || program.contains(QLatin1Char('/')))
        return "Not a program name: " + name;
    QString path;
    const QFileInfo beside(QDir(QString::fromStdString(paths::executableFolder())), program);
    if (beside.isFile() && beside.isExecutable()) {
        path = beside.absoluteFilePath();
    } else {
        path = QStandardPaths::findExecutable(program);
    }
    if (path.isEmpty())
        return "The program " + name + " was not found";
    if (!QProcess::startDetached(path, {}))
        return "The program " + name + " could not be started";
    return std::nullopt;
}

}  // namespace korvel::desktop
