// dovrel, the CAT port server: Qt start-up of the program and its main window.
#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <iostream>

#include "app/program_start.h"
#include "app/programs.h"
#include "clock/qt_clock.h"
#include "desktop/dbus_title_service.h"
#include "desktop/termination_signals.h"
#include "keys/x11_key_state.h"
#include "korvel/version.h"
#include "link/dbus_transport.h"
#include "messages/problem_report.h"
#include "messages/qt_messages.h"
#include "serial/qt_serial_devices.h"
#include "serial/qt_serial_port.h"
#include "settings/config_paths.h"
#include "shell/frm_dovrel.h"
#include "view/dovrel_view.h"
#include "view/twips_scale.h"
#include "view/view_binder.h"

using namespace korvel;

int main(int argc, char** argv) {
    // --help and --version end here, before any display is needed; then the log starts.
    const korvel::app::ProgramStart start(argc, argv, korvel::app::programs::dovrel);
    QApplication app(argc, argv);
    // A line that delivers its replies byte by byte repaints at most every 50 ms.
    view::ViewBinder::setRefreshSpacingMs(50);
    app.setApplicationName(QStringLiteral("Dovrel"));
    app.setQuitOnLastWindowClosed(false);

    QtClock clock;
    QtMessages messages;
    QtSerialPort port;
    QtSerialDevices devices;
    // Dovrel's own requests (Marrowby in the TRX Manager mode) run on its one thread: a
    // server that hangs costs a tick at most half a second, never the port and the items.
    link::DBusTransport transport(QDBusConnection::sessionBus(), 500);
    keys::X11KeyState keyState;
    desktop::DBusTitleService title;
    if (!transport.connected())
        std::cerr << "dovrel: no session bus; the link is not served\n";
    // Another program carrying the title (the rig-server bridge) leaves this one without it.
    if (transport.connected() && !title.claim("Dovrel"))
        std::cerr << "dovrel: the title Dovrel is taken; running without it\n";

    dovrel::frm_Dovrel form({clock, port, messages, transport, keyState,
                             paths::configFile("Dovrel.ini"), versionText, devices});
    // exit() rather than quit(): quit() first asks the shown windows to close, and a window
    // whose hiding the view has not drawn yet would refuse it.
    form.onUnloaded = [] { QTimer::singleShot(0, qApp, [] { QApplication::exit(0); }); };
    title.onClose = [&form] { form.window.requestClose(); };
    // A logout, kill or Ctrl+C ends Dovrel as closing its window does.
    desktop::TerminationSignals terminationSignals([&form] { form.window.requestClose(); });
    ProblemReport problems(messages, "Dovrel");
    form.ini().onProblem = [&problems](const std::string& problem) { problems.report(problem); };
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        form.setScreenSize(view::twips(area.width()), view::twips(area.height()));
    }

    dovrel::DovrelView view(form);
    messages.setParent(view.widget());
    form.Form_Load();
    const int code = app.exec();
    title.release();
    problems.showUnansweredBeforeExit();
    return code;
}
