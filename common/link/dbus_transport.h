// The link on the D-Bus session bus (QtDBus). A published topic is the object /E(topic) of the
// bus name korvel.link.E(application), interface korvel.Link1 with Request, Execute and Poke
// and the signal ItemChanged. Client calls are synchronous with a short timeout, so a hung
// source cannot freeze the caller; a name without owner fails at once. Followed topics report
// their source gone when the application name loses its owner. Created once by each program
// on its one thread.
#pragma once

#include <QDBusConnection>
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
}  // namespace detail

class DBusTransport : public Transport {
  public:
    explicit DBusTransport(QDBusConnection connection = QDBusConnection::sessionBus(),
                           int callTimeoutMs = 3000);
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
    SubscriptionId subscribe(const Address& address, Subscriber subscriber) override;
    void unsubscribe(SubscriptionId id) override;

  private:
    Failure call(const Address& address, const char* method, const QList<QVariant>& arguments,
                 QString* answer);
    QDBusConnection connection_;
    int callTimeoutMs_;
    std::map<std::pair<std::string, std::string>, std::unique_ptr<detail::TopicObject>> topics_;
    std::map<SubscriptionId, std::unique_ptr<detail::Follower>> followers_;
    SubscriptionId nextId_ = 1;
};

}  // namespace korvel::link
