#include "link/dbus_objects.h"

#include "link/link_names.h"

namespace korvel::link::detail {

void TopicObject::refuse(const QString& item) {
    sendErrorReply(QString::fromUtf8(noSuchItemError.data(), noSuchItemError.size()),
                   QStringLiteral("The topic does not offer the item %1").arg(item));
}

QString TopicObject::Request(const QString& item) {
    if (!handler_) {
        sendErrorReply(QDBusError::UnknownObject, QStringLiteral("The topic is withdrawn"));
        return {};
    }
    auto value = handler_->request(item.toStdString());
    if (!value) {
        refuse(item);
        return {};
    }
    return QString::fromStdString(*value);
}

void TopicObject::Execute(const QString& command) {
    if (handler_)
        handler_->execute(command.toStdString());
}

void TopicObject::Poke(const QString& item, const QString& value) {
    if (!handler_) {
        sendErrorReply(QDBusError::UnknownObject, QStringLiteral("The topic is withdrawn"));
        return;
    }
    if (value.size() > maxTextLength) {
        sendErrorReply(QDBusError::InvalidArgs,
                       QStringLiteral("The value is longer than %1 characters").arg(maxTextLength));
        return;
    }
    if (!handler_->poke(item.toStdString(), value.toStdString()))
        refuse(item);
}

Follower::Follower(Transport::Subscriber subscriber, const QString& service,
                   QDBusConnection connection)
    : subscriber_(std::move(subscriber)),
      watcher_(service, connection, QDBusServiceWatcher::WatchForUnregistration) {
    connect(&watcher_, &QDBusServiceWatcher::serviceUnregistered, this, [this] { gone(); });
}

void Follower::itemChanged(const QString& item, const QString& value) {
    // An overlong text is no item of the link: it is dropped.
    if (value.size() > maxTextLength)
        return;
    if (active_ && subscriber_.onItemChanged)
        subscriber_.onItemChanged(item.toStdString(), value.toStdString());
}

void Follower::gone() {
    if (!active_)
        return;
    active_ = false;
    if (subscriber_.onSourceGone)
        subscriber_.onSourceGone();
}

Watcher::Watcher(std::function<void()> onAppeared, const QString& service,
                 QDBusConnection connection)
    : onAppeared_(std::move(onAppeared)),
      watcher_(service, connection, QDBusServiceWatcher::WatchForRegistration) {
    connect(&watcher_, &QDBusServiceWatcher::serviceRegistered, this, [this] {
        // The callback may unwatch, which detaches and deletes this object later.
        if (auto callback = onAppeared_)
            callback();
    });
}

}  // namespace korvel::link::detail
