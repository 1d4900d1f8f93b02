// korvel: the Alpha 87A amplifier controller.
#include <QApplication>
#include <iostream>

#include "app/program_start.h"
#include "app/programs.h"
#include "desktop/single_instance.h"
#include "desktop/termination_signals.h"
#include "shell/view/korvel_program.h"
#include "view/window_widget.h"

int main(int argc, char** argv) {
    // --help and --version end here, before any display is needed; then the log starts.
    const korvel::app::ProgramStart start(argc, argv, korvel::app::programs::korvel);
    QApplication application(argc, argv);
    QApplication::setApplicationName("Korvel");
    // One Korvel per session: a second one raises the first one's window and ends here, before
    // it opens a port, reads a file or starts a server.
    korvel::desktop::SingleInstance instance;
    if (!instance.claim("Korvel")) {
        std::cerr << "korvel: Korvel is already running; its window is raised\n";
        return 1;
    }
    instance.waitForTitle("Korvel");
    korvel::controller::KorvelProgram program;
    instance.onRaise = [&program] { korvel::view::bringToFront(program.view().widget()); };
    // A logout, kill or Ctrl+C ends Korvel as its close box does.
    korvel::desktop::TerminationSignals terminationSignals(
        [&program] { program.form().Form_Unload(); });
    instance.ending = [&] { return program.closeRequested() || terminationSignals.received(); };
    program.start();
    const int code = QApplication::exec();
    // The unload has ended: another Korvel may start now.
    instance.release();
    program.showProblemsBeforeExit();
    return code;
}
