// korvel: the Alpha 87A amplifier controller.
#include <QApplication>

#include "shell/view/korvel_program.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("Korvel");
    korvel::controller::KorvelProgram program;
    program.start();
    return QApplication::exec();
}
