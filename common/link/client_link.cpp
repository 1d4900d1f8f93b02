/*
 * Keeps a control's link to one item of a source through a Transport: opening subscribes to the
 * item's changes and reads its current value, and closing drops the subscription. The waiting
 * calls act at once. openLater and requestLater pass a callback to the transport and store the
 * call's id. cancelCall bumps callNumber_, so a late answer to a cancelled call is ignored. isOpen
 * rests only on subscription_ being non-zero, and mode_ gets a non-zero value only after an open
 * succeeds.
 */
#include "link/client_link.h"

#include <utility>

namespace korvel::link {

ClientLink::ClientLink(Transport& transport, ui::TextControl& control)
    : transport_(transport), control_(control) {}

ClientLink::~ClientLink() {
    cancelCall();
    close();
}

void ClientLink::cancelCall() {
    ++callNumber_;
    callUnderWay_ = false;
    if (callId_)
        transport_.cancel(std::exchange(callId_, 0));
    // An opening link's subscription goes away with its cancelled call. Once the answer is taken,
    // openingSubscription_ is zero and the subscription belongs to the link.
    if (openingSubscription_)
        transport_.unsubscribe(std::exchange(openingSubscription_, 0));
}

Transport::SubscriptionId ClientLink::follow(const Address& address, int mode) {
    Transport::Subscriber subscriber;
    // A notify link nobody listens to only watches its source: the item's changes need not
    // reach the program at all.
    if (mode == mode::automatic || onLinkNotify)
        subscriber.onItemChanged = [this](const std::string& item, const std::string& value) {
            itemChanged(item, value);
        };
    subscriber.onSourceGone = [this] { sourceGone(); };
    // Only changes of the item followed at this moment are delivered; a new item re-opens the link
    // with a new subscription.
    subscriber.item = item_;
    return transport_.subscribe(address, std::move(subscriber));
}

void ClientLink::openLater(int mode, Done done) {
    cancelCall();
    if (mode != mode::automatic && mode != mode::notify) {
        // Mode 0 closes and an unknown mode returns BadMode, both at once through setLinkMode,
        // with done called on the spot.
        if (auto failure = setLinkMode(mode); done)
            done(failure);
        return;
    }
    close();
    mode_ = mode::none;
    Address address;
    if (auto failure = openAddress(address)) {
        if (done)
            done(failure);
        return;
    }
    // Follow first, then read: a change between the two is not lost.
    const auto id = follow(address, mode);
    openingSubscription_ = id;
    const std::uint64_t number = callNumber_;
    callUnderWay_ = true;
    const auto call = transport_.requestLater(
        address, item_,
        [this, number, id, mode, address, done = std::move(done)](const Failure& failure,
                                                                  const std::string& value) {
            if (number != callNumber_)  // cancelled: the subscription went with the cancel
                return;
            callId_ = 0;
            callUnderWay_ = false;
            openingSubscription_ = 0;
            Failure outcome = failure;
            // A read that succeeded without a subscription still fails the open, as it does in
            // open().
            if (!outcome && !id)
                outcome = Error{ErrorKind::Transport, "Cannot follow " + address.text()};
            if (outcome) {
                if (id)
                    transport_.unsubscribe(id);
            } else {
                address_ = address;
                subscription_ = id;
                mode_ = mode;
                if (mode_ == mode::automatic)
                    take(value);
            }
            if (done)
                done(outcome);
        });
    // The transport may answer inside requestLater. The callback has then already cleared
    // callUnderWay_, and the id of the finished call must not be kept as pending.
    if (callUnderWay_ && number == callNumber_)
        callId_ = call;
}

void ClientLink::requestLater(Done done) {
    cancelCall();
    // On a closed link the address is parsed from the topic for this one read only; nothing is
    // followed.
    Address address = address_;
    if (!isOpen()) {
        if (auto failure = openAddress(address)) {
            if (done)
                done(failure);
            return;
        }
    }
    const std::uint64_t number = callNumber_;
    callUnderWay_ = true;
    const auto call = transport_.requestLater(
        address, item_,
        [this, number, done = std::move(done)](const Failure& failure, const std::string& value) {
            if (number != callNumber_)
                return;
            callId_ = 0;
            callUnderWay_ = false;
            if (!failure)
                take(value);
            if (done)
                done(failure);
        });
    if (callUnderWay_ && number == callNumber_)
        callId_ = call;
}

void ClientLink::setLinkTopic(std::string topic) {
    if (topic == topic_)
        return;
    // close leaves mode_ alone, so the mode is reset here.
    close();
    mode_ = mode::none;
    topic_ = std::move(topic);
}

Failure ClientLink::setLinkItem(std::string item) {
    if (item == item_)
        return std::nullopt;
    item_ = std::move(item);
    if (!isOpen())
        return std::nullopt;
    // open first sets mode_ to 0, so a failed re-open leaves the link closed with mode 0.
    close();
    return open(mode_);
}

Failure ClientLink::setLinkMode(int mode) {
    if (mode != mode::none && mode != mode::automatic && mode != mode::notify)
        return Error{ErrorKind::BadMode, "Invalid link mode " + std::to_string(mode)};
    cancelCall();
    close();
    if (mode == mode::none) {
        mode_ = mode::none;
        return std::nullopt;
    }
    return open(mode);
}

Failure ClientLink::openAddress(Address& address) const {
    auto parsed = parseTopic(topic_);
    if (!parsed)
        return Error{ErrorKind::BadTopic,
                     "The link topic \"" + topic_ + "\" is not of the form application|topic"};
    address = std::move(*parsed);
    return std::nullopt;
}

Failure ClientLink::open(int mode) {
    mode_ = mode::none;
    Address address;
    if (auto failure = openAddress(address))
        return failure;
    // Follow first, then read: a change between the two is not lost.
    const auto id = follow(address, mode);
    std::string value;
    // On a failed read the new subscription is dropped, so a closed link follows nothing.
    if (auto failure = transport_.request(address, item_, value)) {
        if (id)
            transport_.unsubscribe(id);
        return failure;
    }
    if (!id)
        return Error{ErrorKind::Transport, "Cannot follow " + address.text()};
    address_ = std::move(address);
    subscription_ = id;
    mode_ = mode;
    if (mode_ == mode::automatic)
        take(value);
    return std::nullopt;
}

void ClientLink::close() {
    cancelCall();
    if (!subscription_)
        return;
    const auto id = subscription_;
    // Zeroed before unsubscribing, so isOpen is already false if the transport calls back.
    subscription_ = 0;
    transport_.unsubscribe(id);
}

void ClientLink::itemChanged(const std::string& item, const std::string& value) {
    // A change of another item, or one that arrives after closing, is ignored.
    if (!isOpen() || item != item_)
        return;
    if (mode_ == mode::automatic) {
        take(value);
    } else if (mode_ == mode::notify) {
        if (onLinkNotify)
            onLinkNotify();
    }
}

void ClientLink::take(const std::string& value) {
    // textLimit_ defaults to npos, so without setTextLimit the text is never cut; with a limit of
    // 5, "abcdefgh" becomes "abcde".
    control_.setText(value.size() > textLimit_ ? value.substr(0, textLimit_) : value);
}

void ClientLink::sourceGone() {
    if (!isOpen())
        return;
    // mode_ keeps its value here, so setting the same mode again re-opens the link.
    close();
    if (onLinkClose)
        onLinkClose();
}

namespace {
Error notOpen(const std::string& topic, const std::string& item) {
    return Error{ErrorKind::NotOpen, "No open link to " + topic + " " + item};
}
}  // namespace

Failure ClientLink::linkRequest() {
    if (!isOpen())
        return notOpen(topic_, item_);
    std::string value;
    if (auto failure = transport_.request(address_, item_, value))
        return failure;
    take(value);
    return std::nullopt;
}

Failure ClientLink::linkExecute(const std::string& command) {
    if (!isOpen())
        return notOpen(topic_, item_);
    return transport_.execute(address_, command);
}

Failure ClientLink::linkPoke() {
    if (!isOpen())
        return notOpen(topic_, item_);
    return transport_.poke(address_, item_, control_.text());
}

}  // namespace korvel::link
