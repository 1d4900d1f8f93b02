// Cuts the bytes the far end sends into commands at ";". A run of more than `limit`
// characters without ";" is dropped, so a stream of noise cannot grow memory. Used by the
// radio side of rigsim.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rigsim {

class CommandSplitter {
  public:
    explicit CommandSplitter(std::size_t limit = 64) : limit_(limit) {}
    // The complete commands in this chunk (without their ";"), in order. Line ends and
    // blanks between commands are skipped.
    std::vector<std::string> feed(std::string_view chunk);

  private:
    std::size_t limit_;
    std::string pending_;
};

}  // namespace rigsim
