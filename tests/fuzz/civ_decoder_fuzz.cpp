// Dovrel's CI-V byte collection and its two decoders on any bytes: the first byte chooses the
// mode (6 to 9) and the size of the reads, the rest is the line. Properties: the trace is the
// same however the bytes are cut into reads, stays within its limit and starts at a byte;
// while it holds every byte, each decoder finds exactly the answer that the bytes themselves
// hold (the polled one behind the echoed request at the start, the listening one first
// anywhere) and gives its five BCD data bytes as ten digits, lowest byte last.
#include <optional>
#include <string>

#include "fuzz_support.h"
#include "protocols/civ_decoder.h"
#include "protocols/civ_frames.h"

using namespace dovrel;

namespace {

using Bytes = std::string;

unsigned char at(const Bytes& b, std::size_t i) {
    return static_cast<unsigned char>(b[i]);
}

bool isBcd(unsigned char b) {
    return (b >> 4) <= 9 && (b & 0x0F) <= 9;
}

// The digits of the five data bytes from `first` when an end mark follows them and each is
// BCD; nothing otherwise. `endMark` is the index of the answer's first FDh (npos: none yet).
std::optional<std::string> answerDigits(const Bytes& line, std::size_t first, std::size_t endMark) {
    if (endMark == Bytes::npos || endMark < first + 5)
        return std::nullopt;
    std::string digits;
    for (std::size_t i = first; i < first + 5; ++i) {
        if (!isBcd(at(line, i)))
            return std::nullopt;
        digits = std::string{static_cast<char>('0' + (at(line, i) >> 4)),
                             static_cast<char>('0' + (at(line, i) & 0x0F))} +
                 digits;
    }
    return digits;
}

Bytes answerHeader(unsigned char address) {
    return Bytes{'\xFE', '\xFE', '\xE0', static_cast<char>(address), '\x03'};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const std::uint8_t choice = in.byte();
    const int mode = 6 + choice % 4;
    const std::size_t readSize = 1 + (choice >> 2) % 32;
    const Bytes line = in.rest();
    const civ::RadioTexts& radio = *civ::radioOfMode(mode);

    std::string whole;
    civ::appendToTrace(whole, line);
    std::string cut;
    for (std::size_t i = 0; i < line.size(); i += readSize)
        civ::appendToTrace(cut, std::string_view(line).substr(i, readSize));
    FUZZ_CHECK(cut == whole);
    FUZZ_CHECK(whole.size() <= civ::traceLimit);
    FUZZ_CHECK(whole.empty() || whole.compare(0, 3, " ; ") == 0);

    const auto polled = civ::decodePolled(whole, radio);
    const auto listening = civ::decodeListening(whole, radio);
    for (const auto* decoded : {&polled, &listening}) {
        if (*decoded && (*decoded)->digits) {
            FUZZ_CHECK((*decoded)->digits->size() == 10);
            FUZZ_CHECK((*decoded)->copy.size() <= whole.size());
        }
    }
    if (line.size() * 5 > civ::traceLimit)
        return 0;  // the oldest bytes are gone from the trace: the oracles below need them all

    // Polled: the echoed request and the answer header open the line, an end mark follows the
    // first data byte, and the trace is longer than the shortest whole answer's less one.
    const Bytes header = civ::requestFrame(radio.address) + answerHeader(radio.address);
    const bool opens = line.compare(0, header.size(), header) == 0;
    const std::size_t polledEnd = opens ? line.find('\xFD', header.size() + 1) : Bytes::npos;
    FUZZ_CHECK(polled.has_value() == (polledEnd != Bytes::npos && whole.size() > 77));
    if (polled)
        FUZZ_CHECK(polled->digits == answerDigits(line, header.size(), polledEnd));

    // Listening: the first answer header with at least one byte after it, and its end mark.
    std::size_t h = line.find(answerHeader(radio.address));
    while (h != Bytes::npos && h + 5 >= line.size())
        h = line.find(answerHeader(radio.address), h + 1);
    const std::size_t listeningEnd = h == Bytes::npos ? Bytes::npos : line.find('\xFD', h + 5);
    FUZZ_CHECK(listening.has_value() == (listeningEnd != Bytes::npos));
    if (listening)
        FUZZ_CHECK(listening->digits == answerDigits(line, h + 5, listeningEnd));
    return 0;
}
