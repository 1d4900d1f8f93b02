#include "desktop/dbus_title_service.h"

#include "desktop/dbus_app_object.h"
#include "link/bus_names.h"
#include "link/link_names.h"

namespace korvel::desktop {

DBusTitleService::DBusTitleService(QDBusConnection connection)
    : connection_(std::move(connection)) {}

DBusTitleService::~DBusTitleService() {
    release();
}

bool DBusTitleService::claim(const std::string& title) {
    release();
    const QString name = QString::fromStdString(link::busName(title));
    if (!link::BusNames::acquire(connection_, name))
        return false;
    object_ = std::make_unique<detail::AppObject>([this] {
        if (onClose)
            onClose();
    });
    if (!connection_.registerObject(QStringLiteral("/"), object_.get(),
                                    QDBusConnection::ExportAllSlots)) {
        object_.reset();
        link::BusNames::release(connection_, name);
        return false;
    }
    name_ = name;
    return true;
}

bool DBusTitleService::closeRequested() const {
    return object_ && object_->closeRequested();
}

void DBusTitleService::release() {
    if (name_.isEmpty())
        return;
    connection_.unregisterObject(QStringLiteral("/"));
    link::BusNames::release(connection_, name_);
    name_.clear();
    // A Close may still be on its way to the object, or answered and waiting for the event
    // loop: it must not reach this service any more.
    object_->detach();
    object_.release()->deleteLater();
}

}  // namespace korvel::desktop
