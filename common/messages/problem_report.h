// Problems a program must tell the operator about without stopping (a settings file that
// cannot be read or written): each is written to the log (standard error) and shown as a
// message that does not block. A problem whose message was never answered when the program
// ends (those of the saves at exit) is shown once more after the event loop has stopped, in
// a box that closes by itself after a few seconds, so an ending program tells it without
// hanging; without a display only the log has it. Made by each program's start-up.
#pragma once

#include <string>
#include <vector>

#include "messages/messages.h"

namespace korvel {

class ProblemReport {
  public:
    ProblemReport(Messages& messages, std::string program)
        : messages_(messages), program_(std::move(program)) {}
    void report(const std::string& problem);
    // After the event loop: the problems nobody has seen answered, in a box that closes by
    // itself after `seconds`. Returns at once without a display.
    void showUnansweredBeforeExit(int seconds = 8);

  private:
    struct Entry {
        std::string text;
        bool answered = false;
    };
    Messages& messages_;
    std::string program_;
    std::vector<Entry> problems_;
};

}  // namespace korvel
