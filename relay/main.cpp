// Dovrel1, the hotkey relay: Qt start-up of the program entry and its main window.
#include <QApplication>
#include <QTimer>
#include <iostream>
#include <memory>

#include "app/program_start.h"
#include "app/programs.h"
#include "clock/qt_clock.h"
#include "desktop/dbus_title_service.h"
#include "desktop/single_instance.h"
#include "desktop/termination_signals.h"
#include "keys/x11_key_state.h"
#include "link/dbus_transport.h"
#include "messages/problem_report.h"
#include "messages/qt_messages.h"
#include "relay/dovrel1_view.h"
#include "relay/frm_dovrel1.h"
#include "relay/module1.h"
#include "settings/config_paths.h"
#include "view/window_widget.h"

using namespace korvel;

int main(int argc, char** argv) {
    // --help and --version end here, before any display is needed; then the log starts.
    const korvel::app::ProgramStart start(argc, argv, korvel::app::programs::dovrel1);
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Dovrel1"));
    app.setQuitOnLastWindowClosed(false);
    desktop::SingleInstance instance;

    QtClock clock;
    QtMessages messages;
    desktop::DBusTitleService titleService;
    link::DBusTransport transport;
    keys::X11KeyState keyState;
    std::unique_ptr<relay::frm_Dovrel1> form;
    std::unique_ptr<relay::Dovrel1View> view;

    ProblemReport problems(messages, "Dovrel1");
    relay::Module1 module(clock, titleService, messages);
    module.loadMainWindow = [&] {
        form = std::make_unique<relay::frm_Dovrel1>(clock, transport, keyState,
                                                    paths::configFile("Dovrel1.ini"));
        form->ini().onProblem = [&problems](const std::string& problem) {
            problems.report(problem);
        };
        // exit() rather than quit(): quit() first asks the shown windows to close, and a window
        // whose hiding the view has not drawn yet would refuse it.
        form->onUnloaded = [&instance] {
            instance.release();
            QTimer::singleShot(0, qApp, [] { QApplication::exit(0); });
        };
        view = std::make_unique<relay::Dovrel1View>(*form);
        form->Form_Load();
        if (form->linkFailure())
            std::cerr << "dovrel1: " << form->linkFailure()->description << "\n";
    };
    module.closeMainWindow = [&] {
        if (form)
            form->window.requestClose();
    };
    module.endProgram = [] { QApplication::exit(0); };
    // A logout, kill or Ctrl+C ends Dovrel1 as a close request does.
    desktop::TerminationSignals terminationSignals([&titleService] {
        if (titleService.onClose)
            titleService.onClose();
        else
            QApplication::exit(0);
    });

    if (!transport.connected())
        std::cerr << "dovrel1: no session bus; the link is not served\n";
    // One Dovrel1 per session: a second one raises the first one's window and refuses to start
    // as below; one that is closing is waited for.
    if (instance.claim("Dovrel1"))
        instance.waitForTitle(relay::Module1::title);
    instance.onRaise = [&view] {
        if (view)
            view::bringToFront(view->widget());
    };
    instance.ending = [&] {
        return titleService.closeRequested() || terminationSignals.received();
    };
    if (!module.Main(transport.connected())) {
        std::cerr << "dovrel1: The program is already running\n";
        // Where nobody can see or answer the warning, the program ends at once; otherwise
        // when the operator has read it.
        const QString platform = QGuiApplication::platformName();
        if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
            return 1;
        app.exec();
        return 1;
    }
    const int code = app.exec();
    problems.showUnansweredBeforeExit();
    view.reset();
    form.reset();
    return code;
}
