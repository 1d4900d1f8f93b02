// The link in memory, for unit tests: one MemoryBus stands for the session bus, and each
// MemoryTransport on it for one program's connection. Calls and change announcements are
// delivered at once, in order, on the caller's stack. Destroying a transport is its program
// leaving: its topics go and the clients following them see the source gone. An application
// can be made to hang (it owns its name but answers nothing): its calls made without waiting
// stay unanswered until cancelled, and its waited calls fail as after a timeout.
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
    // While hung, the application answers no call (as a program that is stuck).
    void hang(const std::string& application, bool hung = true);
    // Calls (waited or not) that reached the application, answered or not.
    int callsTo(const std::string& application) const;
    // Calls made without waiting that are still unanswered and not cancelled.
    int unanswered() const { return int(unanswered_.size()); }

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
    std::map<std::string, bool> hung_;
    std::map<std::string, int> calls_;
    std::map<Transport::CallId, MemoryTransport*> unanswered_;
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
    CallId requestLater(const Address& address, const std::string& item, Answer answer) override;
    void cancel(CallId id) override;
    SubscriptionId subscribe(const Address& address, Subscriber subscriber) override;
    void unsubscribe(SubscriptionId id) override;
    WatchId watchApplication(const std::string& application,
                             std::function<void()> onAppeared) override;
    void unwatch(WatchId id) override;

    // Announcements this transport sent, for tests: item and value in order.
    std::vector<std::pair<std::string, std::string>> announced;

  private:
    // Counts the call; a timeout failure when the application hangs.
    Failure reach(const Address& address);
    MemoryBus& bus_;
};

}  // namespace korvel::link
