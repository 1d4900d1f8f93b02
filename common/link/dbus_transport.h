// The link on the D-Bus session bus (QtDBus). A published topic is the object /E(topic) of the
// bus name korvel.link.E(application), interface korvel.Link1 with Request, Execute and Poke
// and the signal ItemChanged. Requests wait for their answer at most the call timeout, so a
// hung source cannot freeze the caller for long; a name without owner fails at once. Execute
// and poke either wait the same way or, for a program that must never stall on its link
// (Korvel), are sent without waiting: their answer is not read and only a failure of the bus
// itself is reported. Requests made without waiting are pending calls whose answers arrive as
// events of the program's loop (within the same call timeout): the program's own thread never
// waits for a peer. Followed topics receive only the changes of the followed item (the bus
// filters the others) and report their source gone when the application name loses its
// owner. Created once by each program on its one thread.
#pragma once

#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <map>
#include <memory>

#include "link/transport.h"

namespace korvel::link {

namespace detail {
class TopicObject;
class Follower;
class Watcher;
}  // namespace detail

class DBusTransport : public Transport {
  public:
    enum class Commands { Awaited, SentWithoutWaiting };
    explicit DBusTransport(QDBusConnection connection = QDBusConnection::sessionBus(),
                           int callTimeoutMs = 3000, Commands commands = Commands::Awaited);
    ~DBusTransport() override;

    // False when the connection to the bus is not there.
    bool connected() const;

    Failure publish(const Address& address, TopicHandler& handler) override;
    void withdraw(const Address& address) override;
    void announce(const Address& address, const std::string& item,
                  const std::string& value) override;
    Failure request(const Address& address, const std::string& item, std::string& value) override;
    Failure execute(const Address& address, const std::string& command) override;
    Failure poke(const Address& address, const std::string& item,
                 const std::string& value) override;
    CallId requestLater(const Address& address, const std::string& item, Answer answer) override;
    void cancel(CallId id) override;
    SubscriptionId subscribe(const Address& address, Subscriber subscriber) override;
    void unsubscribe(SubscriptionId id) override;
    WatchId watchApplication(const std::string& application,
                             std::function<void()> onAppeared) override;
    void unwatch(WatchId id) override;

  private:
    Failure call(const Address& address, const char* method, const QList<QVariant>& arguments,
                 QString* answer);
    Failure send(const Address& address, const char* method, const QList<QVariant>& arguments);
    QDBusConnection connection_;
    int callTimeoutMs_;
    Commands commands_;
    std::map<std::pair<std::string, std::string>, std::unique_ptr<detail::TopicObject>> topics_;
    std::map<SubscriptionId, std::unique_ptr<detail::Follower>> followers_;
    std::map<WatchId, std::unique_ptr<detail::Watcher>> watchers_;
    std::map<CallId, QDBusPendingCallWatcher*> pending_;
    SubscriptionId nextId_ = 1;
};

}  // namespace korvel::link
