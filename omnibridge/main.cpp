// dovrel3, the rig-server bridge: Qt start-up of the rig engine, the main window and the
// engine's set-up window.
#include <QApplication>
#include <QMetaObject>
#include <QTimer>
#include <iostream>

#include "app/program_start.h"
#include "app/programs.h"
#include "clock/qt_clock.h"
#include "desktop/dbus_title_service.h"
#include "desktop/single_instance.h"
#include "desktop/termination_signals.h"
#include "hamlib/hamlib_engine.h"
#include "korvel/version.h"
#include "link/dbus_transport.h"
#include "messages/problem_report.h"
#include "messages/qt_messages.h"
#include "settings/settings_store.h"
#include "setup/frm_rig_setup.h"
#include "setup/serial_devices.h"
#include "shell/form1.h"
#include "view/form1_view.h"
#include "view/window_widget.h"

using namespace korvel;

#ifndef KORVEL_HAMLIB_VERSION
#error "KORVEL_HAMLIB_VERSION (the Hamlib version built against) must be defined"
#endif

int main(int argc, char** argv) {
    // --help and --version end here, before any display is needed; then the log starts.
    const korvel::app::ProgramStart start(argc, argv, korvel::app::programs::dovrel3);
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Dovrel"));
    app.setQuitOnLastWindowClosed(false);
    // One Dovrel3 per session: a second one raises the first one's window and ends here, before
    // it reads a file or reaches a rig.
    desktop::SingleInstance instance;
    if (!instance.claim("Dovrel3")) {
        std::cerr << "dovrel3: Dovrel3 is already running; its window is raised\n";
        return 1;
    }

    QtClock clock;
    QtMessages messages;
    link::DBusTransport transport;
    desktop::DBusTitleService title;
    IniSettingsStore store;
    ProblemReport problems(messages, "Dovrel3");
    store.onProblem = [&problems](const std::string& problem) { problems.report(problem); };
    if (!transport.connected())
        std::cerr << "dovrel3: no session bus; the link is not served\n";
    // A server without its title cannot be reached by Korvel: one that is closing is waited
    // for, one that runs (the CAT port server) keeps it and this one ends.
    if (transport.connected() && !instance.claimTitle(title, "Dovrel")) {
        std::cerr << "dovrel3: the title Dovrel is held by another running program; ending\n";
        return 1;
    }

    omnibridge::HamlibEngine engine(
        store,
        [&app](std::function<void()> work) {
            QMetaObject::invokeMethod(&app, std::move(work), Qt::QueuedConnection);
        },
        KORVEL_HAMLIB_VERSION);
    omnibridge::frmRigSetup setup(
        {store, messages,
         [&engine]() -> const std::vector<omnibridge::RigModel>& { return engine.models(); },
         [] { return omnibridge::serialDevices(); },
         [&engine](int rigNumber) { engine.reconfigure(rigNumber); }});
    engine.onSetupRequested = [&setup](int rigNumber) { setup.show(rigNumber); };

    omnibridge::Form1 form({clock, messages, transport, store, engine, versionText});
    form.onUnloaded = [&setup, &instance] {
        setup.window.hide();
        instance.release();
        // exit() rather than quit(): quit() first asks the shown windows to close, and a window
        // whose hiding the view has not drawn yet would refuse it.
        QTimer::singleShot(0, qApp, [] { QApplication::exit(0); });
    };
    title.onClose = [&form] { form.window.requestClose(); };
    // A logout, kill or Ctrl+C ends Dovrel3 as closing its window does.
    desktop::TerminationSignals terminationSignals([&form] { form.window.requestClose(); });
    // Each change of a rig's status also goes to the standard error, for the station's log.
    engine.onStatusChange = [&engine, shown = std::move(engine.onStatusChange)](int rigNumber) {
        std::cerr << "dovrel3: rig " << rigNumber << ": " << engine.rig(rigNumber).statusText
                  << std::endl;
        if (shown)
            shown(rigNumber);
    };

    omnibridge::Form1View view(form);
    instance.onRaise = [&view] { view::bringToFront(view.widget()); };
    instance.ending = [&] { return title.closeRequested() || terminationSignals.received(); };
    omnibridge::RigSetupView setupView(setup);
    messages.setParent(view.widget());
    form.Form_Load();
    if (form.linkFailure())
        std::cerr << "dovrel3: " << form.linkFailure()->description << "\n";
    const int code = app.exec();
    engine.stop();
    title.release();
    problems.showUnansweredBeforeExit();
    return code;
}
