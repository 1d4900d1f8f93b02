// One program of each kind per user session. Each program owns the bus name
// korvel.instance.E(kind) for as long as it runs and offers korvel.Instance1 with Raise() on
// object /_instance, which brings its window to the front. A second program of the kind asks
// the first to raise its window and ends before it touches a port or a file. A program whose
// unload has ended gives its name up at once, and one that is ending does not answer: a
// program started meanwhile waits a few seconds for the name instead of ending itself. The
// same wait serves the title that Dovrel and Dovrel3 share (a server started on a source
// change while the old one still closes). Made first thing by each program's main.
#pragma once

#include <QDBusConnection>
#include <functional>
#include <memory>
#include <string>

namespace korvel::desktop {

class TitleService;

namespace detail {
class InstanceObject;
}

class SingleInstance {
  public:
    // `waitMs`: how long a program waits for an ending program's names.
    explicit SingleInstance(QDBusConnection connection = QDBusConnection::sessionBus(),
                            int waitMs = 5000);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Owns the name of `kind`; false when another program of the kind runs (it has been asked
    // to raise its window). Without a session bus nobody can tell: true.
    bool claim(const std::string& kind);
    // Gives the name up: the program's unload has ended (also done on destruction).
    void release();
    // Claims `title` with `titles`, waiting for a program that is ending to give it up;
    // false when another running program keeps it.
    bool claimTitle(TitleService& titles, const std::string& title);
    // Waits for a program that is ending to give `title` up; false when it stays taken.
    bool waitForTitle(const std::string& title) const;

    // Another program of the kind asked for this one's window; runs from the event loop.
    std::function<void()> onRaise;
    // Whether this program is ending though its unload has not run yet (a close or a signal
    // has arrived): another program of the kind then waits for the name instead of ending.
    std::function<bool()> ending;

  private:
    // Waits, with the event loop running, until nobody owns `name` or the wait is over.
    bool waitUntilFree(const QString& name) const;
    bool askToRaise(const QString& name) const;

    QDBusConnection connection_;
    int waitMs_;
    QString name_;
    std::unique_ptr<detail::InstanceObject> object_;
};

}  // namespace korvel::desktop
