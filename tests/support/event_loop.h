// Waiting on events in tests that run real Qt services (serial ports, the session bus, an X
// server): the event loop runs until a condition holds or a generous bound passes. The bound
// only keeps a broken test from hanging; no test asserts how long anything took.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>

namespace korvel::testing {

// True when `done` came to hold within `boundMs`.
inline bool processEventsUntil(const std::function<bool()>& done, int boundMs = 10000) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done() && elapsed.elapsed() < boundMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    return done();
}

}  // namespace korvel::testing
