// dovrel, the CAT port server: Qt start-up of the program and its main window.
#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <iostream>

#include "app/program_start.h"
#include "app/programs.h"
#include "clock/qt_clock.h"
#include "desktop/dbus_title_service.h"
#include "desktop/single_instance.h"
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
#include "view/window_widget.h"

using namespace korvel;

int main(int argc, char** argv) {
    // --help and --version end here, before any display is needed; then the log starts.
    const korvel::app::ProgramStart start(argc, argv, korvel::app::programs::dovrel);
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Dovrel"));
    app.setQuitOnLastWindowClosed(false);
    // One Dovrel per session: a second one raises the first one's window and ends here, before
    // it opens a port or reads a file.
    desktop::SingleInstance instance;
    if (!instance.claim("Dovrel")) {
        std::cerr << "dovrel: Dovrel is already running; its window is raised\n";
        return 1;
    }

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
    // A server without its title cannot be reached by Korvel: one that is closing is waited
    // for, one that runs (the rig-server bridge) keeps it and this one ends.
    if (transport.connected() && !instance.claimTitle(title, "Dovrel")) {
        std::cerr << "dovrel: the title Dovrel is held by another running program; ending\n";
        return 1;
    }

    dovrel::frm_Dovrel form({clock, port, messages, transport, keyState,
                             paths::configFile("Dovrel.ini"), versionText, devices});
    // exit() rather than quit(): quit() first asks the shown windows to close, and a window
    // whose hiding the view has not drawn yet would refuse it.
    form.onUnloaded = [&instance] {
        instance.release();
        QTimer::singleShot(0, qApp, [] { QApplication::exit(0); });
    };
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
    instance.onRaise = [&view] { view::bringToFront(view.widget()); };
    instance.ending = [&] { return title.closeRequested() || terminationSignals.received(); };
    messages.setParent(view.widget());
    form.Form_Load();
    const int code = app.exec();
    title.release();
    problems.showUnansweredBeforeExit();
    return code;
}
