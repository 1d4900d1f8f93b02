// Framing of the text path: received characters collect in the line buffer until a ";"
// arrives; each complete reply, ";" included, goes to the handler in order, so a chunk with
// several replies gives several calls and a reply split over chunks is joined. The buffer
// keeps at most `limit` characters: a line that never sends ";" keeps only its newest
// characters. Used by the transceiver port's receive event.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace dovrel {

inline constexpr std::size_t lineBufferLimit = 256;

// `buffer` is the line buffer before the chunk and holds the unfinished rest afterwards.
void frameReplies(std::string& buffer, std::string_view chunk,
                  const std::function<void(const std::string& reply)>& onReply,
                  std::size_t limit = lineBufferLimit);

}  // namespace dovrel
