// The object /_instance of a program's instance name: korvel.Instance1 with Raise(), which
// answers at once and runs the raise handler afterwards from the event loop; a program that is
// ending (asked to close, its unload not yet run) answers the error korvel.Instance1.Ending.
// Internal to SingleInstance, which detaches it when it gives the name up.
#pragma once

#include <QDBusContext>
#include <QObject>
#include <QTimer>
#include <functional>

namespace korvel::desktop::detail {

class InstanceObject : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "korvel.Instance1")
  public:
    InstanceObject(std::function<void()> onRaise, std::function<bool()> ending)
        : onRaise_(std::move(onRaise)), ending_(std::move(ending)) {}

  public slots:
    void Raise() {
        if (ending_ && ending_()) {
            sendErrorReply(QStringLiteral("korvel.Instance1.Ending"),
                           QStringLiteral("the program is ending"));
            return;
        }
        QTimer::singleShot(0, this, [this] {
            if (attached_ && onRaise_)
                onRaise_();
        });
    }

    void detach() { attached_ = false; }

  private:
    std::function<void()> onRaise_;
    std::function<bool()> ending_;
    bool attached_ = true;
};

}  // namespace korvel::desktop::detail
