/*
 * Puts a topic on the bus and follows other programs' topics. TopicObject passes Request, Execute
 * and Poke to its handler and raises ItemChanged for announced changes. Changes beyond a budget
 * per time window are held back, and the newest value of each held item is sent when the window
 * ends. Follower forwards changes of a followed item and reports once when the source leaves the
 * bus; Watcher reports when a service appears.
 */
#include "link/dbus_objects.h"

#include <algorithm>

#include "link/link_names.h"

namespace korvel::link::detail {

qsizetype textBytes(const QString& text) {
    // Beyond the limit in UTF-16 units already: no need to convert.
    if (text.size() > maxTextLength)
        return text.size();
    // Otherwise the UTF-8 length is measured: "é" is one unit but two bytes.
    return text.toUtf8().size();
}

TopicObject::TopicObject(TopicHandler& handler) : handler_(&handler) {
    windowEnd_.setSingleShot(true);
    connect(&windowEnd_, &QTimer::timeout, this, [this] { sendPending(); });
}

bool TopicObject::takeFromBudget() {
    // A new window starts on first use, or once the old one has run its length, and the count
    // starts again.
    if (!window_.isValid() || window_.elapsed() >= windowMs) {
        window_.start();
        sentInWindow_ = 0;
    }
    if (sentInWindow_ >= signalsPerWindow)
        return false;
    ++sentInWindow_;
    return true;
}

void TopicObject::announce(const QString& item, const QString& value) {
    // A change is sent at once only while nothing is held back, so a later change never overtakes
    // an earlier held one.
    if (pending_.empty() && takeFromBudget()) {
        emit ItemChanged(item, value);
        return;
    }
    for (auto& [pendingItem, pendingValue] : pending_) {
        // A held item keeps its place in the queue but takes the newest value.
        if (pendingItem == item) {
            pendingValue = value;
            return;
        }
    }
    pending_.emplace_back(item, value);
    // The flush is timed for the end of the current window, clamped to 1..windowMs; were the
    // window 1000 ms with 300 ms gone, it would wait 700 ms.
    if (!windowEnd_.isActive())
        windowEnd_.start(
            static_cast<int>(std::clamp<qint64>(windowMs - window_.elapsed(), 1, windowMs)));
}

void TopicObject::sendPending() {
    // The flush opens a new window and counts every held signal against it, so announces just
    // after it queue again once the budget is used up.
    window_.start();
    sentInWindow_ = 0;
    auto due = std::move(pending_);
    // A moved-from vector is valid but not surely empty; clear makes it empty.
    pending_.clear();
    for (const auto& [item, value] : due) {
        ++sentInWindow_;
        emit ItemChanged(item, value);
    }
}

// The error names the item, cut short: an overlong request is not echoed back whole.
void TopicObject::refuse(const QString& item) {
    // An item of 100 characters is shown as its first 40 followed by "...".
    constexpr int shown = 40;
    const QString name = item.size() > shown ? item.left(shown) + QStringLiteral("...") : item;
    sendErrorReply(QString::fromUtf8(noSuchItemError.data(), noSuchItemError.size()),
                   QStringLiteral("The topic does not offer the item %1").arg(name));
}

QString TopicObject::Request(const QString& item) {
    if (!handler_) {
        sendErrorReply(QDBusError::UnknownObject, QStringLiteral("The topic is withdrawn"));
        // Once sendErrorReply has been called, the returned value is not sent.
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
    // The length is checked before the handler sees the value.
    if (textBytes(value) > maxTextLength) {
        sendErrorReply(QDBusError::InvalidArgs,
                       QStringLiteral("The value is longer than %1 bytes").arg(maxTextLength));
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
    if (textBytes(value) > maxTextLength)
        return;
    if (active_ && subscriber_.onItemChanged)
        subscriber_.onItemChanged(item.toStdString(), value.toStdString());
}

void Follower::gone() {
    // active_ lets the report happen only once and also stops later changes.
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
