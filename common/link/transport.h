// The connection of one program to the link: the source side publishes topics and announces
// item changes; the client side calls request, execute and poke on a topic and follows its
// item changes. Two implementations: DBusTransport (programs, the session bus) and
// MemoryTransport (unit tests, one shared MemoryBus for all "programs" of a test).
// Source and ClientLink are the users; windows do not call a transport directly.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "link/link_error.h"
#include "link/link_names.h"

namespace korvel::link {

// The link carries short texts (frequencies, flags). A text longer than this many bytes (of its
// UTF-8 form) from another program (a poked value, an answer, a change) is refused, so one
// message cannot make a program hold and lay out megabytes of label text.
inline constexpr int maxTextLength = 65536;

// What a published topic answers; implemented by Source.
class TopicHandler {
  public:
    virtual ~TopicHandler() = default;
    // The item's text; nothing when the topic does not offer the item.
    virtual std::optional<std::string> request(const std::string& item) = 0;
    // Every command is accepted.
    virtual void execute(const std::string& command) = 0;
    // False when the item is not offered or takes no pokes.
    virtual bool poke(const std::string& item, const std::string& value) = 0;
};

class Transport {
  public:
    using SubscriptionId = std::uint64_t;
    using WatchId = std::uint64_t;
    struct Subscriber {
        // Every announced change of any item of the topic (none when empty: then only the
        // source's going away is followed).
        std::function<void(const std::string& item, const std::string& value)> onItemChanged;
        // The source's program left (its application name has no owner any more).
        std::function<void()> onSourceGone;
        // Only the changes of this item reach onItemChanged (all items when empty); a
        // transport that can filters them before they reach the program at all.
        std::string item;
    };
    using CallId = std::uint64_t;
    // The answer of a call made without waiting: a failure, or nothing and the item's text.
    using Answer = std::function<void(const Failure& failure, const std::string& value)>;

    virtual ~Transport() = default;

    // Source side. Publishing owns the application's name (shared by the topics of one
    // program); NameTaken when another program owns it.
    virtual Failure publish(const Address& address, TopicHandler& handler) = 0;
    virtual void withdraw(const Address& address) = 0;
    virtual void announce(const Address& address, const std::string& item,
                          const std::string& value) = 0;

    // Client side. Each call fails at once when nobody serves the address.
    virtual Failure request(const Address& address, const std::string& item,
                            std::string& value) = 0;
    virtual Failure execute(const Address& address, const std::string& command) = 0;
    virtual Failure poke(const Address& address, const std::string& item,
                         const std::string& value) = 0;
    // Asks for the item's text without waiting for it: the caller goes on at once, and the
    // answer (the text, or a failure: nobody serves the address, the item is not offered, the
    // source did not answer within the call timeout) comes later through `answer`, exactly
    // once, unless the call is cancelled first. A transport may answer before this returns.
    virtual CallId requestLater(const Address& address, const std::string& item, Answer answer) = 0;
    // The call's answer is no longer wanted; unknown or answered calls are ignored.
    virtual void cancel(CallId id) = 0;
    // Follows the topic's item changes until unsubscribed or the source goes away. Returns 0
    // when the transport cannot follow the address.
    virtual SubscriptionId subscribe(const Address& address, Subscriber subscriber) = 0;
    virtual void unsubscribe(SubscriptionId id) = 0;

    // Calls onAppeared each time a program takes the application's name (a server that
    // starts or comes back), until unwatched. Returns 0 when the transport cannot watch.
    virtual WatchId watchApplication(const std::string& application,
                                     std::function<void()> onAppeared) = 0;
    virtual void unwatch(WatchId id) = 0;
};

}  // namespace korvel::link
