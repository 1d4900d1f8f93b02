// korvel-demo-session: Korvel's main window run through a short scripted session against the
// amplifier simulator, for the demo on a machine without a display. It loads the window as
// korvel does (which starts Dovrel and follows the radio the demo tunes across the bands),
// powers the amplifier on, saves pictures of the whole station while the band buttons follow
// the radio, goes to operate, shows each layout and saves a picture of the main window in
// each, then one of each of Korvel's other windows (meter panel, fault viewer, serial settings,
// about box), into the folder named on the command line, and ends by the window's own shutdown.
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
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

// The power state as the operator sees it: the status grid's AC row, the power button's
// caption and the warm-up countdown (scripts/power-state-runs reads these lines).
void printPowerState(const frmAlpha& form, const char* when) {
    std::printf("demo: power state %s: AC=%s button=%s countdown=%s\n", when,
                form.flex1.textMatrix(korvel::controller::row::ac, 1).c_str(),
                form.Command1[0].caption().c_str(), form.sbrStatus.panelText("timekey").c_str());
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

    // The whole screen (Korvel, Dovrel and the meter panel) where there is one; Korvel's
    // window alone on the offscreen platform.
    auto stationShot = [&program, folder, shot](const char* name) {
        return [&program, folder, name, shot](frmAlpha& f) {
            QScreen* screen = QGuiApplication::primaryScreen();
            if (QGuiApplication::platformName() != QLatin1String("xcb") || !screen)
                return shot(name)(f);
            program.view().binder().refresh();
            const QString file = folder + "/" + name + ".png";
            screen->grabWindow(0).save(file);
            std::printf("demo: saved %s (radio at %s kHz)\n", qPrintable(file),
                        f.lbl4.caption().c_str());
        };
    };

    // Each of Korvel's windows other than the main window that is on screen, by its caption.
    auto otherWindowShots = [&program, folder](frmAlpha&) {
        QApplication::processEvents();
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible() || window == program.view().widget() ||
                window->windowTitle().isEmpty())
                continue;
            QString name = window->windowTitle().toLower();
            name.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("-"));
            const QString file = folder + "/8-" + name + ".png";
            window->grab().save(file);
            std::printf("demo: saved %s\n", qPrintable(file));
        }
    };

    const std::vector<Step> steps = {
        {3000, "ask for the status; Korvel starts Dovrel", [](frmAlpha& f) { send(f, "STAT"); }},
        {1500, "power on (the power button)", [](frmAlpha& f) { f.Command1[0].click(); }},
        {2500, "the warm-up countdown runs", shot("1-warm-up")},
        {100, "", [](frmAlpha& f) { printPowerState(f, "in warm-up"); }},
        {4000, "the radio is tuned across the bands: the amplifier follows",
         stationShot("2-station-following")},
        {4000, "", stationShot("3-station-following")},
        {1500, "autotune on", [](frmAlpha& f) { f.Command1[6].click(); }},
        {1500, "operate, once the warm-up has ended", [](frmAlpha& f) { f.Command1[2].click(); }},
        {2500, "layout 1: Alpha Control", stationShot("4-station-operate")},
        {100, "", [](frmAlpha& f) { printPowerState(f, "in operate"); }},
        {300, "layout 2: Alpha Control min", [](frmAlpha& f) { f.mnuAlphaControlMin.click(); }},
        {800, "", shot("5-alpha-control-min")},
        {300, "back to standby", [](frmAlpha& f) { f.Command1[2].click(); }},
        {500, "layout 3: Diagnosis", [](frmAlpha& f) { f.mnuDiagnosis.click(); }},
        {1500, "", shot("6-diagnosis")},
        {300, "End of Diagnosis", [](frmAlpha& f) { f.mnuEndDiagnosis.click(); }},
        {500, "layout 4: open complete Comm-Window",
         [](frmAlpha& f) { f.mnuOpenComplete.click(); }},
        {300, "type HV in the send window", [](frmAlpha& f) { typeInto(f, "HV\r"); }},
        {800, "type IP in the send window", [](frmAlpha& f) { typeInto(f, "IP\r"); }},
        {1200, "", shot("7-complete-comm-window")},
        {300, "close complete Comm-Window", [](frmAlpha& f) { f.mnuCloseComplete.click(); }},
        {300, "the fault viewer, the serial settings and the about box",
         [&program](frmAlpha& f) {
             program.faultViewer().Me.show();
             f.mnuSettings.click();
             f.mnuAbout.click();
         }},
        {800, "", otherWindowShots},
        {300, "",
         [&program](frmAlpha&) {
             program.serialSettings().cmdCancel_Click();
             program.faultViewer().Me.hide();
         }},
        {800, "exit (Dovrel is asked to close too)", [](frmAlpha& f) { f.mnuExit.click(); }},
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
