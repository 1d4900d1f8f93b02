// The object /_instance of a program's instance name: korvel.Instance1 with Raise(), which
// answers at once and runs the raise handler afterwards from the event loop. Internal to
// SingleInstance, which detaches it when it gives the name up.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

namespace korvel::desktop::detail {

class InstanceObject : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "korvel.Instance1")
  public:
    explicit InstanceObject(std::function<void()> onRaise) : onRaise_(std::move(onRaise)) {}

  public slots:
    void Raise() {
        QTimer::singleShot(0, this, [this] {
            if (attached_ && onRaise_)
                onRaise_();
        });
    }

    void detach() { attached_ = false; }

  private:
    std::function<void()> onRaise_;
    bool attached_ = true;
};

}  // namespace korvel::desktop::detail
