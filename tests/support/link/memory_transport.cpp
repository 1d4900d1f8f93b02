/*
 * Keeps the whole link state in the MemoryBus maps and lets each MemoryTransport, as a friend,
 * change those maps directly. Publishing claims an application name and tells its watchers, but
 * only when the name was free before. Withdrawing a topic frees the name once its last topic is
 * gone, and subscribers to that application then get onSourceGone. Calls first pass reach, which
 * counts them and fails them while the application hangs, and then go to the topic's handler.
 * Subscriptions, watches and calls all draw their ids from one counter.
 */
#include "link/memory_transport.h"

#include <iterator>

namespace korvel::link {

namespace {
// Given both when the application has no owner and when its owner has no topic of that name,
// because reach lets unowned names through.
Error noSource(const Address& address) {
    return Error{ErrorKind::NoSource, "No program answers as " + address.text()};
}
Error noSuchItem(const Address& address, const std::string& item) {
    return Error{ErrorKind::NoSuchItem, address.text() + " does not offer the item " + item};
}
}  // namespace

bool MemoryBus::hasOwner(const std::string& application) const {
    return owners_.count(application) != 0;
}

// The flag is kept per name even without an owner, and it survives the owner leaving; hang(app,
// false) clears it.
void MemoryBus::hang(const std::string& application, bool hung) {
    hung_[application] = hung;
}

// Uses find rather than operator[], so asking never adds an entry; a name never reached gives 0.
int MemoryBus::callsTo(const std::string& application) const {
    auto it = calls_.find(application);
    return it == calls_.end() ? 0 : it->second;
}

TopicHandler* MemoryBus::find(const Address& address) const {
    auto it = topics_.find({address.application, address.topic});
    return it == topics_.end() ? nullptr : it->second.handler;
}

// While the application still has any topic, its name stays owned: a transport with two topics
// keeps the name until both are withdrawn.
void MemoryBus::dropOwnerOf(const std::string& application) {
    for (const auto& [key, topic] : topics_)
        if (key.first == application)
            return;
    owners_.erase(application);
    // Everyone following a topic of the application sees its source gone. Handlers may
    // subscribe or unsubscribe, so collect first.
    std::vector<Transport::SubscriptionId> gone;
    for (const auto& [id, subscription] : subscriptions_)
        if (subscription.address.application == application)
            gone.push_back(id);
    // Each id is looked up again because an earlier callback may have unsubscribed it. The entry
    // is erased before its callback runs, and the callback is copied first because erasing
    // destroys the stored function. A subscription made from inside the callback has a new id, so
    // it is not dropped here.
    for (auto id : gone) {
        auto it = subscriptions_.find(id);
        if (it == subscriptions_.end())
            continue;
        auto callback = it->second.callbacks.onSourceGone;
        subscriptions_.erase(it);
        if (callback)
            callback();
    }
}

// Watches stay registered after firing, so the same watcher hears every later appearance of the
// name.
void MemoryBus::appeared(const std::string& application) {
    // Watchers may watch or unwatch from their callback, so collect first.
    std::vector<Transport::WatchId> ids;
    for (const auto& [id, watch] : watches_)
        if (watch.application == application)
            ids.push_back(id);
    for (auto id : ids) {
        auto it = watches_.find(id);
        if (it == watches_.end())
            continue;
        // Copied so that a callback which unwatches itself does not destroy the function it is
        // running in.
        auto callback = it->second.onAppeared;
        if (callback)
            callback();
    }
}

// This transport's own watches and subscriptions go before its topics are withdrawn, so
// withdrawing never runs this transport's callbacks. Other transports subscribed to its topics do
// get onSourceGone.
MemoryTransport::~MemoryTransport() {
    for (auto it = bus_.watches_.begin(); it != bus_.watches_.end();)
        it = it->second.watcher == this ? bus_.watches_.erase(it) : std::next(it);
    std::vector<Transport::SubscriptionId> mine;
    for (const auto& [id, subscription] : bus_.subscriptions_)
        if (subscription.subscriber == this)
            mine.push_back(id);
    for (auto id : mine)
        bus_.subscriptions_.erase(id);
    for (auto it = bus_.unanswered_.begin(); it != bus_.unanswered_.end();)
        it = it->second == this ? bus_.unanswered_.erase(it) : std::next(it);
    // Addresses are gathered first because withdraw erases entries from topics_.
    std::vector<Address> published;
    for (const auto& [key, topic] : bus_.topics_)
        if (topic.owner == this)
            published.push_back({key.first, key.second});
    for (const auto& address : published)
        withdraw(address);
}

// The owning transport may add topics, or publish the same topic again, which replaces its
// handler. The handler is kept by address, so it must stay alive until it is withdrawn.
Failure MemoryTransport::publish(const Address& address, TopicHandler& handler) {
    auto owner = bus_.owners_.find(address.application);
    if (owner != bus_.owners_.end() && owner->second != this)
        return Error{ErrorKind::NameTaken, "Another program already serves " + address.application};
    const bool appeared = owner == bus_.owners_.end();
    bus_.owners_[address.application] = this;
    bus_.topics_[{address.application, address.topic}] = MemoryBus::Topic{this, &handler};
    // Watchers run after the topic is registered, so a watcher may request from it at once.
    if (appeared)
        bus_.appeared(address.application);
    return std::nullopt;
}

// Withdrawing a topic that is absent, or that belongs to another transport, does nothing.
void MemoryTransport::withdraw(const Address& address) {
    auto it = bus_.topics_.find({address.application, address.topic});
    if (it == bus_.topics_.end() || it->second.owner != this)
        return;
    bus_.topics_.erase(it);
    bus_.dropOwnerOf(address.application);
}

void MemoryTransport::announce(const Address& address, const std::string& item,
                               const std::string& value) {
    // Recorded even when no one subscribes, and whether or not this transport publishes the
    // address.
    announced.emplace_back(item, value);
    std::vector<Transport::SubscriptionId> ids;
    for (const auto& [id, subscription] : bus_.subscriptions_)
        if (subscription.address == address)
            ids.push_back(id);
    for (auto id : ids) {
        auto it = bus_.subscriptions_.find(id);
        if (it == bus_.subscriptions_.end())
            continue;
        // A subscriber with an empty item follows every item; otherwise it gets only the matching
        // one. The announcer's own subscriptions are served too.
        if (!it->second.callbacks.item.empty() && it->second.callbacks.item != item)
            continue;
        // Copied so the callback stays alive if it unsubscribes itself.
        auto callback = it->second.callbacks.onItemChanged;
        if (callback)
            callback(item, value);
    }
}

// An unowned name passes without being counted; the caller then finds no handler and reports
// noSource. For an owned name that was never hung, operator[] adds a false entry.
Failure MemoryTransport::reach(const Address& address) {
    if (!bus_.hasOwner(address.application))
        return std::nullopt;
    ++bus_.calls_[address.application];
    if (bus_.hung_[address.application])
        return Error{ErrorKind::Transport,
                     "The link to " + address.text() + " failed: the call timed out"};
    return std::nullopt;
}

// value is written only on success and is left as it was on any failure.
Failure MemoryTransport::request(const Address& address, const std::string& item,
                                 std::string& value) {
    if (auto failure = reach(address))
        return failure;
    TopicHandler* handler = bus_.find(address);
    if (!handler)
        return noSource(address);
    auto text = handler->request(item);
    if (!text)
        return noSuchItem(address, item);
    value = std::move(*text);
    return std::nullopt;
}

// For an owned, hung name, the call is counted and parked under its id, and answer is dropped, so
// it is never called. unanswered() goes back down only through cancel or the transport's
// destruction. In every other case answer runs before the id is returned.
Transport::CallId MemoryTransport::requestLater(const Address& address, const std::string& item,
                                                Answer answer) {
    const CallId id = bus_.nextId_++;
    if (bus_.hasOwner(address.application) && bus_.hung_[address.application]) {
        ++bus_.calls_[address.application];
        bus_.unanswered_[id] = this;
        return id;
    }
    // The call is counted inside request, through reach, so the count is not doubled.
    std::string value;
    const Failure failure = request(address, item, value);
    answer(failure, value);
    return id;
}

// An unknown id, an id already cancelled or another transport's call is ignored.
void MemoryTransport::cancel(CallId id) {
    auto it = bus_.unanswered_.find(id);
    if (it != bus_.unanswered_.end() && it->second == this)
        bus_.unanswered_.erase(it);
}

// The handler returns no result for commands, so any command to an existing topic succeeds.
Failure MemoryTransport::execute(const Address& address, const std::string& command) {
    if (auto failure = reach(address))
        return failure;
    TopicHandler* handler = bus_.find(address);
    if (!handler)
        return noSource(address);
    handler->execute(command);
    return std::nullopt;
}

Failure MemoryTransport::poke(const Address& address, const std::string& item,
                              const std::string& value) {
    if (auto failure = reach(address))
        return failure;
    TopicHandler* handler = bus_.find(address);
    if (!handler)
        return noSource(address);
    // A handler that returns false refuses the item, and that is reported as NoSuchItem.
    if (!handler->poke(item, value))
        return noSuchItem(address, item);
    return std::nullopt;
}

// Nothing checks that the address is published. The subscription gets whatever is later announced
// there, and onSourceGone when its application's owner leaves.
Transport::SubscriptionId MemoryTransport::subscribe(const Address& address,
                                                     Subscriber subscriber) {
    const auto id = bus_.nextId_++;
    bus_.subscriptions_[id] = MemoryBus::Subscription{address, this, std::move(subscriber)};
    return id;
}

void MemoryTransport::unsubscribe(SubscriptionId id) {
    auto it = bus_.subscriptions_.find(id);
    if (it != bus_.subscriptions_.end() && it->second.subscriber == this)
        bus_.subscriptions_.erase(it);
}

// Fires only on a later appearance, because publish calls appeared only when the name had no
// owner.
Transport::WatchId MemoryTransport::watchApplication(const std::string& application,
                                                     std::function<void()> onAppeared) {
    const auto id = bus_.nextId_++;
    bus_.watches_[id] = MemoryBus::Watch{application, this, std::move(onAppeared)};
    return id;
}

void MemoryTransport::unwatch(WatchId id) {
    auto it = bus_.watches_.find(id);
    if (it != bus_.watches_.end() && it->second.watcher == this)
        bus_.watches_.erase(it);
}

}  // namespace korvel::link
