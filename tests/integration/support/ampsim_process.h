// What the C++ integration tests share when they drive Korvel against the amplifier simulator:
// a bounded wait that keeps the Qt event loop turning, a private configuration folder whose
// port 1 is ampsim's link, and ampsim as a child process whose raw log is captured. Used by
// the controller and controller_windows integration tests; each keeps its own bounds and
// ampsim options.
#pragma once

#include "event_loop.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <string>

namespace korvel::integration {

// Turns the event loop until the condition holds (true) or boundMs have passed (false).
inline bool waitFor(const std::function<bool()>& condition, int boundMs) {
    return testing::processEventsUntil(condition, boundMs);
}

// Makes folder this process's XDG_CONFIG_HOME and writes korvel/ports.ini there with port 1
// on link. Call it before making a serial port or settings store: they find their files when
// they are made. False when the folder or the file cannot be made.
inline bool usePrivateConfiguration(const QTemporaryDir& folder, const QString& link) {
    if (!folder.isValid())
        return false;
    qputenv("XDG_CONFIG_HOME", folder.path().toUtf8());
    QDir().mkpath(folder.path() + "/korvel");
    QFile ports(folder.path() + "/korvel/ports.ini");
    if (!ports.open(QIODevice::WriteOnly))
        return false;
    ports.write(("[Ports]\n1=" + link + "\n").toUtf8());
    return true;
}

// ampsim on a pseudo-terminal at a given link, its standard output gathered into log() while
// the event loop turns. Ended when destroyed.
class AmpsimProcess {
  public:
    explicit AmpsimProcess(int boundMs) : boundMs_(boundMs) {
        QObject::connect(&process_, &QProcess::readyReadStandardOutput,
                         [this] { log_ += process_.readAllStandardOutput().toStdString(); });
    }
    ~AmpsimProcess() { stop(); }
    AmpsimProcess(const AmpsimProcess&) = delete;
    AmpsimProcess& operator=(const AmpsimProcess&) = delete;

    // Runs "program --link link options..." and waits for the link to appear.
    bool start(const QString& program, const QString& link, const QStringList& options) {
        process_.setProgram(program);
        process_.setArguments(QStringList{"--link", link} + options);
        process_.start();
        return waitFor([&] { return QFile::exists(link); }, boundMs_);
    }

    void stop() {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.terminate();
        process_.waitForFinished(5000);
    }

    const std::string& log() const { return log_; }

    // Waits for text to show in the log.
    bool logged(const std::string& text) {
        return waitFor([&] { return log_.find(text) != std::string::npos; }, boundMs_);
    }

    // Everything ampsim received, chunk after chunk, as its raw log ("=> " lines) shows it.
    std::string received() const {
        std::string all;
        std::size_t at = 0;
        while ((at = log_.find("=> ", at)) != std::string::npos) {
            const std::size_t end = log_.find('\n', at);
            all += log_.substr(at + 3, end - at - 3);
            at = end;
        }
        return all;
    }

  private:
    int boundMs_;
    QProcess process_;
    std::string log_;
};

// The whole of a test program's main(): a Qt application for the event loop, GoogleTest's own
// options, then ampsim's path as the first remaining argument (empty when none is given).
inline int runWithAmpsimPath(int argc, char** argv, QString& ampsimPath) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ampsimPath = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    return RUN_ALL_TESTS();
}

}  // namespace korvel::integration
