// korvel: the Alpha 87A amplifier controller.
#include <QApplication>

#include "app/program_start.h"
#include "app/programs.h"
#include "desktop/termination_signals.h"
#include "shell/view/korvel_program.h"
#include "view/view_binder.h"

int main(int argc, char** argv) {
    // --help and --version end here, before any display is needed; then the log starts.
    const korvel::app::ProgramStart start(argc, argv, korvel::app::programs::korvel);
    QApplication application(argc, argv);
    // A line that delivers its replies byte by byte repaints at most every 50 ms.
    korvel::view::ViewBinder::setRefreshSpacingMs(50);
    QApplication::setApplicationName("Korvel");
    korvel::controller::KorvelProgram program;
    // A logout, kill or Ctrl+C ends Korvel as its close box does.
    korvel::desktop::TerminationSignals terminationSignals(
        [&program] { program.form().Form_Unload(); });
    program.start();
    const int code = QApplication::exec();
    program.showProblemsBeforeExit();
    return code;
}
