// The CI-V framer and the frequency it finds, on any bytes. The first byte chooses the radio's
// address and the size of the reads; the rest is the line. Properties: the frames are the same
// however the line is cut into reads; each frame is one the line holds (preamble, body without
// a preamble, jam or end byte, end mark) and within the limit; the frequency of a frame is its
// five BCD data bytes, lowest last. Then the rest is also read as frame bodies separated by
// 0xFD, put on a line between junk bytes: the framer gives back exactly those frames.
#include <optional>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "protocols/civ_decoder.h"
#include "protocols/civ_framer.h"

using namespace dovrel;

namespace {

using Bytes = std::string;

Bytes bodyOf(const civ::Frame& f) {
    return Bytes{static_cast<char>(f.to), static_cast<char>(f.from), static_cast<char>(f.command)} +
           f.data;
}

std::vector<Bytes> framesOf(const Bytes& line, std::size_t readSize) {
    civ::Framer framer;
    std::vector<Bytes> frames;
    for (std::size_t i = 0; i < line.size(); i += readSize)
        framer.feed(std::string_view(line).substr(i, readSize),
                    [&](const civ::Frame& f) { frames.push_back(bodyOf(f)); });
    return frames;
}

bool special(unsigned char b) {
    return b == civ::preamble || b == civ::endOfMessage || b == civ::jam;
}

std::optional<std::string> bcd(const Bytes& data) {
    if (data.size() != 5)
        return std::nullopt;
    std::string digits;
    for (char c : data) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >> 4) > 9 || (b & 0x0F) > 9)
            return std::nullopt;
        digits = std::string{static_cast<char>('0' + (b >> 4)), static_cast<char>('0' + (b & 15))} +
                 digits;
    }
    return digits;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const std::uint8_t choice = in.byte();
    const auto radio = static_cast<unsigned char>(in.byte());
    const std::size_t readSize = 1 + choice % 32;
    const Bytes line = in.rest();

    const std::vector<Bytes> whole = framesOf(line, line.size() + 1);
    FUZZ_CHECK(framesOf(line, readSize) == whole);
    for (const Bytes& body : whole) {
        FUZZ_CHECK(body.size() >= 3 && body.size() <= civ::Framer::frameLimit);
        for (char c : body)
            FUZZ_CHECK(!special(static_cast<unsigned char>(c)));
        FUZZ_CHECK(line.find("\xFE\xFE" + body + "\xFD") != Bytes::npos);
        civ::Frame f{static_cast<unsigned char>(body[0]), static_cast<unsigned char>(body[1]),
                     static_cast<unsigned char>(body[2]), body.substr(3)};
        const auto digits = civ::frequencyOf(f, radio);
        const bool carries = f.from == radio && (f.command == 0x00 || f.command == 0x03);
        FUZZ_CHECK(digits == (carries ? bcd(f.data) : std::nullopt));
    }

    // Well-formed frames between junk come back exactly.
    std::vector<Bytes> bodies;
    Bytes built;
    std::size_t start = 0;
    while (start < line.size()) {
        std::size_t end = line.find('\xFD', start);
        if (end == Bytes::npos)
            end = line.size();
        Bytes body = line.substr(start, end - start);
        for (char& c : body)
            if (special(static_cast<unsigned char>(c)))
                c = '\x01';
        if (body.size() >= 3 && body.size() <= civ::Framer::frameLimit) {
            bodies.push_back(body);
            built += Bytes("\x55\xFD\x00\xFE\xFE", 5) + body + "\xFD";
        }
        start = end + 1;
    }
    FUZZ_CHECK(framesOf(built, readSize) == bodies);
    return 0;
}
