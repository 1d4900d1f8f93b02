// The title service on the session bus: owns korvel.link.E(title) and serves korvel.App1 with
// Close() on object "/". Close answers at once; onClose runs afterwards from the event loop.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <memory>

#include "desktop/title_service.h"

namespace korvel::desktop {

namespace detail {
class AppObject;
}

class DBusTitleService : public TitleService {
  public:
    explicit DBusTitleService(QDBusConnection connection = QDBusConnection::sessionBus());
    ~DBusTitleService() override;
    bool claim(const std::string& title) override;
    void release() override;
    // True once a Close has arrived, also before its handler has run.
    bool closeRequested() const;

  private:
    QDBusConnection connection_;
    std::unique_ptr<detail::AppObject> object_;
    QString name_;
};

}  // namespace korvel::desktop
