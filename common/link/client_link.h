// The client side of the link, bound to one label or text box: link topic
// ("application|topic"), link item and link mode (0 none, 1 automatic, 3 notify). Setting the
// mode to 1 or 3 opens the link: it fails at once when no source answers or the item is not
// offered. An automatic link writes each new text of the item into the control (running its
// change event only on a real change); a notify link only calls onLinkNotify. Request, execute
// and poke work on an open link. Mode 0 closes the link. When the source goes away the link
// closes (onLinkClose runs, the mode keeps its value); further calls fail and setting the mode
// again re-opens it once the source is back. Held by Korvel's main window and client windows,
// and by linkpeer.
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

    ui::TextControl& control() const { return control_; }

    // Notify link: the item changed (call linkRequest to read it).
    std::function<void()> onLinkNotify;
    // The source went away and closed the link.
    std::function<void()> onLinkClose;

  private:
    Failure open(int mode);
    void close();
    Failure openAddress(Address& address) const;
    void itemChanged(const std::string& item, const std::string& value);
    void sourceGone();

    Transport& transport_;
    ui::TextControl& control_;
    std::string topic_;
    std::string item_;
    int mode_ = mode::none;
    Address address_;
    Transport::SubscriptionId subscription_ = 0;
};

}  // namespace korvel::link
