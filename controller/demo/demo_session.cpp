// korvel-demo-session: Korvel's main window run through a short scripted session against the
// amplifier simulator, for the demo on a machine without a display. It loads the window as
// korvel does, then powers the amplifier on, picks a band and a frequency, goes to operate,
// shows each layout and saves a picture of the main window in each into the folder named
// on the command line, and ends by the window's own shutdown.
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <vector>

#include "shell/view/korvel_program.h"

namespace {

using korvel::controller::frmAlpha;

struct Step {
    int afterMs;  // after the previous step
    const char* what;
    std::function<void(frmAlpha&)> action;
};

void send(frmAlpha& form, const char* command) {
    form.Text2.setText(command);
    form.taste();
}

void typeInto(frmAlpha& form, const char* text) {
    for (const char* p = text; *p; ++p)
        form.Term1.typeKey(*p);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("Korvel");
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(folder);

    korvel::controller::KorvelProgram program;
    program.start();
    frmAlpha& form = program.form();
    auto shot = [&program, folder](const char* name) {
        return [&program, folder, name](frmAlpha&) {
            program.view().binder().refresh();
            const QString file = folder + "/" + name + ".png";
            program.view().widget()->grab().save(file);
            std::printf("demo: saved %s\n", qPrintable(file));
        };
    };

    const std::vector<Step> steps = {
        {3000, "ask for the status", [](frmAlpha& f) { send(f, "STAT"); }},
        {1500, "power on (the power button)", [](frmAlpha& f) { f.Command1[0].click(); }},
        {2500, "the warm-up countdown runs", shot("1-warm-up")},
        {500, "choose the 14 MHz band", [](frmAlpha& f) { f.Command10[4].click(); }},
        {1500, "the transceiver moves to 14195 kHz", [](frmAlpha& f) { send(f, "freq 14195"); }},
        {1500, "autotune on", [](frmAlpha& f) { f.Command1[6].click(); }},
        {5000, "operate, once the warm-up has ended", [](frmAlpha& f) { f.Command1[2].click(); }},
        {1500, "layout 1: Alpha Control", shot("2-alpha-control")},
        {300, "layout 2: Alpha Control min", [](frmAlpha& f) { f.mnuAlphaControlMin.click(); }},
        {800, "", shot("3-alpha-control-min")},
        {300, "back to standby", [](frmAlpha& f) { f.Command1[2].click(); }},
        {500, "layout 3: Diagnosis", [](frmAlpha& f) { f.mnuDiagnosis.click(); }},
        {1500, "", shot("4-diagnosis")},
        {300, "End of Diagnosis", [](frmAlpha& f) { f.mnuEndDiagnosis.click(); }},
        {500, "layout 4: open complete Comm-Window",
         [](frmAlpha& f) { f.mnuOpenComplete.click(); }},
        {300, "type HV in the send window", [](frmAlpha& f) { typeInto(f, "HV\r"); }},
        {800, "type IP in the send window", [](frmAlpha& f) { typeInto(f, "IP\r"); }},
        {1200, "", shot("5-complete-comm-window")},
        {300, "close complete Comm-Window", [](frmAlpha& f) { f.mnuCloseComplete.click(); }},
        {800, "exit", [](frmAlpha& f) { f.mnuExit.click(); }},
    };
    int at = 0;
    for (const Step& step : steps) {
        at += step.afterMs;
        QTimer::singleShot(at, &application, [&form, &step] {
            if (*step.what)
                std::printf("demo: %s\n", step.what);
            std::fflush(stdout);
            step.action(form);
        });
    }
    // However the session goes, it ends.
    QTimer::singleShot(at + 10000, &application, [] { QApplication::exit(1); });
    return QApplication::exec();
}
