// Shared pieces of the fuzz targets: FUZZ_CHECK, which stops the run with a message when a
// property of the code under test does not hold (libFuzzer then keeps the input as a crash),
// and Input, which takes typed values from the front of the fuzzer's bytes. Used by every
// target in this folder, under libFuzzer and under the corpus replay of the normal build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#define FUZZ_CHECK(condition) \
    ((condition) ? static_cast<void>(0) : ::fuzz::fail(#condition, __FILE__, __LINE__))

namespace fuzz {

[[noreturn]] inline void fail(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: property does not hold: %s\n", file, line, what);
    std::abort();
}

// Reads the input from the front. Every read is total: past the end it gives zeros and
// empty texts, so a target never needs to check the length first.
class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size)
        : bytes_(reinterpret_cast<const char*>(data), size) {}

    bool empty() const { return bytes_.empty(); }
    std::size_t remaining() const { return bytes_.size(); }

    std::uint8_t byte() {
        if (bytes_.empty())
            return 0;
        const auto b = static_cast<std::uint8_t>(bytes_.front());
        bytes_.remove_prefix(1);
        return b;
    }
    // A value from 0 to count - 1 (count > 0).
    std::size_t choose(std::size_t count) { return byte() % count; }

    // The text up to the next `separator` (which is consumed), or all that is left.
    std::string until(char separator) {
        const auto at = bytes_.find(separator);
        std::string text(bytes_.substr(0, at));
        bytes_.remove_prefix(at == std::string_view::npos ? bytes_.size() : at + 1);
        return text;
    }
    // At most `n` bytes.
    std::string take(std::size_t n) {
        std::string text(bytes_.substr(0, n));
        bytes_.remove_prefix(text.size());
        return text;
    }
    std::string rest() { return take(bytes_.size()); }

  private:
    std::string_view bytes_;
};

}  // namespace fuzz
