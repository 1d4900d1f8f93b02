// Cuts the bytes linkpeer reads from standard input into lines: "\n" ends a line, a "\r" before
// it is dropped, and the last line needs no end. A line longer than the bound is refused as a
// whole (a cut value would be a wrong one), and memory stays within the bound however long
// the input runs without a line end. linkpeer's standard-input reader feeds it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace korvel::linkpeer {

class LineSplitter {
  public:
    static constexpr std::size_t maxLine = 64 * 1024;

    void feed(std::string_view bytes);
    // End of input: a last line without its end is handed on.
    void finish();

    std::function<void(const std::string& line)> onLine;
    // A line longer than maxLine was dropped.
    std::function<void()> onOverlong;

  private:
    void endLine();
    std::string buffer_;
    bool overlong_ = false;
};

}  // namespace korvel::linkpeer
