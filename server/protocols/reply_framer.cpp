/*
 * Collects characters one by one. Each ";" hands the buffer to the handler and empties it;
 * otherwise the oldest characters are dropped.
 */
#include "protocols/reply_framer.h"

namespace dovrel {

void frameReplies(std::string& buffer, std::string_view chunk,
                  const std::function<void(const std::string& reply)>& onReply, std::size_t limit) {
    for (char c : chunk) {
        buffer += c;
        if (c == ';') {
            std::string reply;
            reply.swap(buffer);
            onReply(reply);
        } else if (buffer.size() > limit) {
            // With limit 256, a 257th character erases one from the front.
            buffer.erase(0, buffer.size() - limit);
        }
    }
}

}  // namespace dovrel
