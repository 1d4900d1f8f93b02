// The link in memory, for unit tests: one MemoryBus stands for the session bus, and each
// MemoryTransport on it for one program's connection. Calls and change announcements are
// delivered at once, in order, on the caller's stack. Destroying a transport is its program
// leaving: its topics go and the clients following them see the source gone.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "link/transport.h"

namespace korvel::link {

class MemoryTransport;

class MemoryBus {
  public:
    MemoryBus() = default;
    MemoryBus(const MemoryBus&) = delete;
    MemoryBus& operator=(const MemoryBus&) = delete;
    // Whether some transport owns the application's name.
    bool hasOwner(const std::string& application) const;

  private:
    friend class MemoryTransport;
    struct Topic {
        MemoryTransport* owner;
        TopicHandler* handler;
    };
    struct Watch {
        std::string application;
        MemoryTransport* watcher;
        std::function<void()> onAppeared;
    };
    struct Subscription {
        Address address;
        MemoryTransport* subscriber;
        Transport::Subscriber callbacks;
    };
    TopicHandler* find(const Address& address) const;
    void dropOwnerOf(const std::string& application);
    void appeared(const std::string& application);

    std::map<std::pair<std::string, std::string>, Topic> topics_;
    std::map<std::string, MemoryTransport*> owners_;
    std::map<Transport::SubscriptionId, Subscription> subscriptions_;
    std::map<Transport::WatchId, Watch> watches_;
    Transport::SubscriptionId nextId_ = 1;
};

class MemoryTransport : public Transport {
  public:
    explicit MemoryTransport(MemoryBus& bus) : bus_(bus) {}
    ~MemoryTransport() override;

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
    WatchId watchApplication(const std::string& application,
                             std::function<void()> onAppeared) override;
    void unwatch(WatchId id) override;

    // Announcements this transport sent, for tests: item and value in order.
    std::vector<std::pair<std::string, std::string>> announced;

  private:
    MemoryBus& bus_;
};

}  // namespace korvel::link
