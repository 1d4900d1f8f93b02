// The Qt objects behind DBusTransport: a published topic (korvel.Link1 with Request, Execute,
// Poke and the signal ItemChanged), a followed topic (ItemChanged of one source, and the
// source's name losing its owner), and a watched application name gaining an owner. Internal
// to the transport.
//
// A published topic sends its changes at once, up to a budget of signals in each short window;
// beyond it (a device flooding the line with changing replies) it keeps only the newest
// pending value of each item and sends those when the window ends, in the order the items
// first changed. So a flood never piles up signals in memory, and no change of the ordinary
// pace waits.
#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusServiceWatcher>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <utility>
#include <vector>

#include "link/transport.h"

namespace korvel::link::detail {

// The size of a text as the link counts it everywhere: bytes of its UTF-8 form (the form the
// programs keep their texts in).
qsizetype textBytes(const QString& text);

class TopicObject : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "korvel.Link1")
  public:
    static constexpr int windowMs = 50;
    static constexpr int signalsPerWindow = 64;

    explicit TopicObject(TopicHandler& handler);
    // After withdrawal the object may still get a call that was already on its way.
    void detach() { handler_ = nullptr; }
    void announce(const QString& item, const QString& value);

  public slots:
    QString Request(const QString& item);
    void Execute(const QString& command);
    void Poke(const QString& item, const QString& value);

  signals:
    void ItemChanged(const QString& item, const QString& value);

  private:
    void refuse(const QString& item);
    bool takeFromBudget();
    void sendPending();
    TopicHandler* handler_;
    QElapsedTimer window_;
    int sentInWindow_ = 0;
    std::vector<std::pair<QString, QString>> pending_;
    QTimer windowEnd_;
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
