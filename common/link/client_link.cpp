#include "link/client_link.h"

namespace korvel::link {

ClientLink::ClientLink(Transport& transport, ui::TextControl& control)
    : transport_(transport), control_(control) {}

ClientLink::~ClientLink() {
    close();
}

void ClientLink::setLinkTopic(std::string topic) {
    if (topic == topic_)
        return;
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
    close();
    return open(mode_);
}

Failure ClientLink::setLinkMode(int mode) {
    if (mode != mode::none && mode != mode::automatic && mode != mode::notify)
        return Error{ErrorKind::BadMode, "Invalid link mode " + std::to_string(mode)};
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
    Transport::Subscriber subscriber;
    subscriber.onItemChanged = [this](const std::string& item, const std::string& value) {
        itemChanged(item, value);
    };
    subscriber.onSourceGone = [this] { sourceGone(); };
    const auto id = transport_.subscribe(address, std::move(subscriber));
    std::string value;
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
        control_.setText(value);
    return std::nullopt;
}

void ClientLink::close() {
    if (!subscription_)
        return;
    const auto id = subscription_;
    subscription_ = 0;
    transport_.unsubscribe(id);
}

void ClientLink::itemChanged(const std::string& item, const std::string& value) {
    if (!isOpen() || item != item_)
        return;
    if (mode_ == mode::automatic) {
        control_.setText(value);
    } else if (mode_ == mode::notify) {
        if (onLinkNotify)
            onLinkNotify();
    }
}

void ClientLink::sourceGone() {
    if (!isOpen())
        return;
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
    control_.setText(value);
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
