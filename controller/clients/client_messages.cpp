/*
 * Keeps a client warning to one copy on screen: show marks it open before handing it to Messages,
 * and the answer callback clears the mark before passing the answer on, so a repeat while it is
 * open is ignored.
 */
#include "clients/client_messages.h"

namespace korvel::controller {

void ClientMessage::show(std::function<void(Answer)> onAnswer) {
    if (open_)
        return;
    open_ = true;
    messages_.show(text_, title_, style::exclamationCancelTryContinue,
                   [this, onAnswer = std::move(onAnswer)](Answer answer) {
                       open_ = false;
                       if (onAnswer)
                           onAnswer(answer);
                   });
}

}  // namespace korvel::controller
