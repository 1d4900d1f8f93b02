/*
 * Gathers characters in pending_ across calls and emits it at each ';', so a command split over
 * two reads comes out whole.
 */
#include "command_splitter.h"

namespace rigsim {

std::vector<std::string> CommandSplitter::feed(std::string_view chunk) {
    std::vector<std::string> commands;
    for (char c : chunk) {
        if (c == ';') {
            // ";;" yields an empty command.
            commands.push_back(pending_);
            pending_.clear();
        } else if (c == '\r' || c == '\n' || c == ' ' || c == '\0') {
            continue;
        } else if (pending_.size() < limit_) {
            pending_ += c;
        } else {
            pending_.clear();
        }
    }
    return commands;
}

}  // namespace rigsim
