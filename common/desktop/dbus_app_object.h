// The object "/" of a program's title name: korvel.App1 with Close(), which answers at once and
// runs the close handler afterwards from the event loop. Internal to DBusTitleService.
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

  public slots:
    void Close() {
        QTimer::singleShot(0, this, [this] {
            if (onClose_)
                onClose_();
        });
    }

  private:
    std::function<void()> onClose_;
};

}  // namespace korvel::desktop::detail
