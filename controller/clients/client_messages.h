// The warnings of the two clients of outside programs, with buttons that mean something to the
// operator (style 54: Cancel, Try Again, Continue) and never more than one of a kind on screen:
// while a client's message is open, its timers do not show it again. Used by DDEClient and
// HRDClient.
#pragma once

#include <functional>
#include <string>

#include "messages/messages.h"

namespace korvel::controller {

class ClientMessage {
  public:
    ClientMessage(Messages& messages, std::string text, std::string title)
        : messages_(messages), text_(std::move(text)), title_(std::move(title)) {}
    // Shows the message unless it is open already; the answer goes to onAnswer.
    void show(std::function<void(Answer)> onAnswer);
    bool open() const { return open_; }

  private:
    Messages& messages_;
    std::string text_;
    std::string title_;
    bool open_ = false;
};

}  // namespace korvel::controller
