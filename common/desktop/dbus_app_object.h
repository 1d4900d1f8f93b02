// The object "/" of a program's title name: korvel.App1 with Close(), which answers at once and
// runs the close handler afterwards from the event loop. Internal to DBusTitleService, which
// detaches it when it gives the name up: a Close already answered then runs nothing (its
// handler may be gone by the time the event loop gets to it).
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

namespace korvel::desktop::detail {

class AppObject : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "korvel.App1")
  public:
    explicit AppObject(std::function<void()> onClose) : onClose_(std::move(onClose)) {}

    // A Close has arrived (its handler may not have run yet).
    bool closeRequested() const { return closeRequested_; }

  public slots:
    void Close() {
        closeRequested_ = true;
        QTimer::singleShot(0, this, [this] {
            if (!attached_ || !onClose_)
                return;
            // The handler may end the program and release the name (detaching this object).
            auto handler = onClose_;
            handler();
        });
    }

    void detach() { attached_ = false; }

  private:
    std::function<void()> onClose_;
    bool attached_ = true;
    bool closeRequested_ = false;
};

}  // namespace korvel::desktop::detail
