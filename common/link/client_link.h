// The client side of the link, bound to one label or text box: link topic
// ("application|topic"), link item and link mode (0 none, 1 automatic, 3 notify). Setting the
// mode to 1 or 3 opens the link: it fails at once when no source answers or the item is not
// offered. An automatic link writes each new text of the item into the control (running its
// change event only on a real change); a notify link only calls onLinkNotify. Request, execute
// and poke work on an open link. Mode 0 closes the link. When the source goes away the link
// closes (onLinkClose runs, the mode keeps its value); further calls fail and setting the mode
// again re-opens it once the source is back. Opening and requesting can also be done without
// waiting (openLater, requestLater): the answer then arrives as an event and finishes the call;
// a later call, a close or the link's end cancels one still under way. Only the followed item's
// changes reach the link. Held by Korvel's main window and client windows, Dovrel's TRX
// Manager mode, and linkpeer.
#pragma once

#include <functional>
#include <string>

#include "controls/text_controls.h"
#include "link/transport.h"

namespace korvel::link {

namespace mode {
inline constexpr int none = 0;
inline constexpr int automatic = 1;
inline constexpr int notify = 3;
}  // namespace mode

class ClientLink {
  public:
    ClientLink(Transport& transport, ui::TextControl& control);
    ~ClientLink();
    ClientLink(const ClientLink&) = delete;
    ClientLink& operator=(const ClientLink&) = delete;

    const std::string& linkTopic() const { return topic_; }
    // A new topic closes an open link (as mode 0 does); the mode goes to 0.
    void setLinkTopic(std::string topic);
    const std::string& linkItem() const { return item_; }
    // A new item on an open link re-opens it on that item; the failure of that is returned
    // (the link is then closed).
    Failure setLinkItem(std::string item);

    int linkMode() const { return mode_; }
    // 0 closes; 1 and 3 (re-)open. On failure the link stays closed and the mode is 0.
    Failure setLinkMode(int mode);
    bool isOpen() const { return subscription_ != 0; }

    // Reads the item now into the control's text.
    Failure linkRequest();
    // Sends a command to the topic.
    Failure linkExecute(const std::string& command);
    // Sends the control's text into the item.
    Failure linkPoke();

    using Done = std::function<void(const Failure& failure)>;
    // As setLinkMode(1 or 3) without waiting: `done` runs when the source has answered (the
    // link is then open, or closed with mode 0 and the failure).
    void openLater(int mode, Done done);
    // As linkRequest without waiting: the text goes into the control when the answer comes
    // (the link stays open whatever the answer). A plain request of the item, without any
    // link, when the link is closed: `done` gets the failure of a missing source.
    void requestLater(Done done);
    // A call made without waiting has not been answered yet.
    bool callPending() const { return callId_ != 0 || callUnderWay_; }

    ui::TextControl& control() const { return control_; }
    // Texts the link brings are cut to this many bytes before the control takes them (a
    // program that needs only a short item keeps a hostile text from being laid out).
    void setTextLimit(std::size_t bytes) { textLimit_ = bytes; }

    // Notify link: the item changed (call linkRequest to read it).
    std::function<void()> onLinkNotify;
    // The source went away and closed the link.
    std::function<void()> onLinkClose;

  private:
    Failure open(int mode);
    void close();
    Failure openAddress(Address& address) const;
    Transport::SubscriptionId follow(const Address& address, int mode);
    void cancelCall();
    void itemChanged(const std::string& item, const std::string& value);
    void sourceGone();
    void take(const std::string& value);

    Transport& transport_;
    ui::TextControl& control_;
    std::string topic_;
    std::string item_;
    int mode_ = mode::none;
    std::size_t textLimit_ = std::string::npos;
    Address address_;
    Transport::SubscriptionId subscription_ = 0;
    // The call made without waiting that is under way, and a count that tells its answer from
    // the answers of calls cancelled before it.
    Transport::CallId callId_ = 0;
    std::uint64_t callNumber_ = 0;
    bool callUnderWay_ = false;
    // The subscription of a link that is opening, until the source answers.
    Transport::SubscriptionId openingSubscription_ = 0;
};

}  // namespace korvel::link
