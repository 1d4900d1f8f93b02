// The Qt objects behind DBusTransport: a published topic (korvel.Link1 with Request, Execute,
// Poke and the signal ItemChanged) and a followed topic (ItemChanged of one source, and the
// source's name losing its owner), and a watched application name gaining an owner. Internal to the
// transport.
#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusServiceWatcher>
#include <QObject>
#include <QString>
#include <functional>

#include "link/transport.h"

namespace korvel::link::detail {

class TopicObject : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "korvel.Link1")
  public:
    explicit TopicObject(TopicHandler& handler) : handler_(&handler) {}
    // After withdrawal the object may still get a call that was already on its way.
    void detach() { handler_ = nullptr; }
    void announce(const QString& item, const QString& value) { emit ItemChanged(item, value); }

  public slots:
    QString Request(const QString& item);
    void Execute(const QString& command);
    void Poke(const QString& item, const QString& value);

  signals:
    void ItemChanged(const QString& item, const QString& value);

  private:
    void refuse(const QString& item);
    TopicHandler* handler_;
};

class Follower : public QObject {
    Q_OBJECT
  public:
    Follower(Transport::Subscriber subscriber, const QString& service, QDBusConnection connection);
    void detach() { active_ = false; }

  public slots:
    void itemChanged(const QString& item, const QString& value);

  private:
    void gone();
    Transport::Subscriber subscriber_;
    QDBusServiceWatcher watcher_;
    bool active_ = true;
};

// Watches one bus name for a new owner.
class Watcher : public QObject {
    Q_OBJECT
  public:
    Watcher(std::function<void()> onAppeared, const QString& service, QDBusConnection connection);
    void detach() { onAppeared_ = nullptr; }

  private:
    std::function<void()> onAppeared_;
    QDBusServiceWatcher watcher_;
};

}  // namespace korvel::link::detail
