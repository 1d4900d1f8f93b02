// The source side of the link: one topic of an application, whose items are labels of the
// serving window, addressed by the label's name. Every real change of an item label's text is
// announced to the clients (automatic links take the text, notify links are signalled); every
// execute is accepted and handed to onExecute; a poke of an item that takes pokes sets the
// label's text (which runs its change event) and then onPoke. Requests, links and pokes of
// items the topic does not offer are refused. Held by the servers' main windows (Dovrel,
// Dovrel3, Dovrel1) and by linkpeer.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "controls/text_controls.h"
#include "link/transport.h"

namespace korvel::link {

class Source;

// A label that is an item of a source. Its text changes like any label's; a real change is
// announced on the link first, then its change event runs.
class ItemLabel : public ui::Label {
  public:
    using ui::Label::Label;
    ~ItemLabel() override;
    void setText(std::string text) override;

  private:
    friend class Source;
    Source* source_ = nullptr;
};

class Source : private TopicHandler {
  public:
    Source(Transport& transport, std::string application, std::string topic);
    ~Source() override;
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;

    // Offers the label as the item of its name. Items may be added before or after start().
    void addItem(ItemLabel& label, bool takesPokes = false);

    // Publishes the topic: from now on clients reach it. NameTaken when another program owns
    // the application name.
    Failure start();
    // Withdraws the topic; clients' further calls fail.
    void stop();
    bool started() const { return started_; }

    const Address& address() const { return address_; }

    // An execute command arrived (always accepted).
    std::function<void(const std::string& command)> onExecute;
    // A client poked `item`; the label already holds the text and its change event has run.
    std::function<void(const std::string& item)> onPoke;

  private:
    friend class ItemLabel;
    struct Item {
        ItemLabel* label;
        bool takesPokes;
    };
    void itemChanged(const ItemLabel& label);
    void forget(const ItemLabel& label);
    std::optional<std::string> request(const std::string& item) override;
    void execute(const std::string& command) override;
    bool poke(const std::string& item, const std::string& value) override;

    Transport& transport_;
    Address address_;
    std::map<std::string, Item> items_;
    bool started_ = false;
};

}  // namespace korvel::link
