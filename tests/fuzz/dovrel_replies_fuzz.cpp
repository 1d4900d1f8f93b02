// Dovrel's text path without the window: the framing of received characters at ";" into
// replies, and the three reply parsers (Kenwood, FT-2000 / UCX Log, DX4Win's antenna
// command) on every framed reply and on the raw input. Properties: the line buffer never
// holds more than its limit; framing does not depend on how the bytes were cut into reads;
// a parser fills whole fields or leaves them as they were.
#include <vector>

#include "fuzz_support.h"
#include "protocols/reply_framer.h"
#include "protocols/text_replies.h"

using namespace dovrel;

namespace {

// Result of one framing run: the completed replies and the unterminated remainder, with defaulted
// equality so that runs cut into different reads can be compared on both.
struct Framed {
    std::vector<std::string> replies;
    std::string rest;
    bool operator==(const Framed&) const = default;
};

// The remainder is carried across calls so a reply may span reads; chunkSize must be at least 1 or
// the loop never advances, and the callers pass 1 or more.
Framed frame(std::string_view data, std::size_t chunkSize, std::size_t limit) {
    Framed out;
    for (std::size_t at = 0; at < data.size(); at += chunkSize) {
        frameReplies(
            out.rest, data.substr(at, chunkSize),
            [&](const std::string& reply) { out.replies.push_back(reply); }, limit);
        FUZZ_CHECK(out.rest.size() <= limit);
        FUZZ_CHECK(out.rest.find(';') == std::string::npos);
    }
    return out;
}

// For example, dotted "14.195.000" with khz "14195" passes: the first two digits and the three
// after the first dot must match the kilohertz text.
void checkFrequency(const std::string& dotted, const std::string& khz) {
    FUZZ_CHECK(dotted.size() == 10 && dotted[2] == '.' && dotted[6] == '.');
    FUZZ_CHECK(khz.size() == 5);
    FUZZ_CHECK(dotted.compare(0, 2, khz, 0, 2) == 0 && dotted.compare(3, 3, khz, 2, 3) == 0);
}

// Each parser writes into a fresh ReadingFields and is compared with an untouched default one, so
// any field the parser did not report must keep its default value.
void parseAll(const std::string& reply) {
    const ReadingFields initial;
    {
        ReadingFields f;
        const auto found = readKenwoodReply(reply, f);
        if (found.information) {
            FUZZ_CHECK(f.vfoCode.size() == 1 && f.splitCode.size() == 1);
            checkFrequency(f.ifFreqDotted, f.ifKhz);
        } else {
            FUZZ_CHECK(f.vfoCode == initial.vfoCode && f.splitCode == initial.splitCode);
            FUZZ_CHECK(f.ifKhz == initial.ifKhz && f.ifFreqDotted.empty());
        }
        if (found.vfoA)
            checkFrequency(f.vfoAFreqDotted, f.vfoAKhz);
        else
            FUZZ_CHECK(f.vfoAKhz == initial.vfoAKhz && f.vfoAFreqDotted.empty());
        if (found.vfoB)
            checkFrequency(f.vfoBFreqDotted, f.vfoBKhz);
        else
            FUZZ_CHECK(f.vfoBKhz == initial.vfoBKhz && f.vfoBFreqDotted.empty());
        FUZZ_CHECK(!found.transmitVfo);
    }
    {
        ReadingFields f;
        const auto found = readYaesuReply(reply, f);
        // The Yaesu parser may set the VFO and split codes only as an opposite pair, and the next
        // check ties any change of the VFO code to a reported transmit VFO.
        FUZZ_CHECK((f.vfoCode == "1" && f.splitCode == "0") ||
                   (f.vfoCode == "0" && f.splitCode == "1") ||
                   (f.vfoCode == initial.vfoCode && f.splitCode == initial.splitCode));
        FUZZ_CHECK(found.transmitVfo || f.vfoCode == initial.vfoCode);
        if (found.information)
            checkFrequency(f.ifFreqDotted, f.ifKhz);
        else
            FUZZ_CHECK(f.ifKhz == initial.ifKhz && f.ifFreqDotted.empty());
        if (found.vfoB)
            checkFrequency(f.vfoBFreqDotted, f.vfoBKhz);
        else
            FUZZ_CHECK(f.vfoBKhz == initial.vfoBKhz && f.vfoBFreqDotted.empty());
        FUZZ_CHECK(!found.vfoA && f.vfoAKhz == initial.vfoAKhz);
    }
    {
        ReadingFields f;
        const auto found = readAntennaCommand(reply, f);
        if (found.vfoA)
            checkFrequency(f.vfoAFreqDotted, f.vfoAKhz);
        else
            FUZZ_CHECK(f.vfoAKhz == initial.vfoAKhz && f.vfoAFreqDotted.empty());
        FUZZ_CHECK(!found.information && !found.vfoB && !found.transmitVfo);
        FUZZ_CHECK(f.vfoCode == initial.vfoCode && f.ifKhz == initial.ifKhz &&
                   f.vfoBKhz == initial.vfoBKhz);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    // Mostly the real limit; sometimes a small one, so that cutting happens often.
    const std::uint8_t limitChoice = in.byte();
    // Bytes below 128 keep the real limit; the others give 1 to 64, for example 200 gives 1 + 200
    // % 64 = 9.
    const std::size_t limit = limitChoice < 128 ? lineBufferLimit : 1 + limitChoice % 64;
    const std::size_t chunkSize = 1 + in.choose(16);
    const std::string bytes = in.rest();

    // A read size of the whole input, at least 1 so the loop advances, gives the single-read
    // reference the cut runs must match.
    const Framed whole = frame(bytes, std::max<std::size_t>(bytes.size(), 1), limit);
    FUZZ_CHECK(frame(bytes, chunkSize, limit) == whole);
    FUZZ_CHECK(frame(bytes, 1, limit) == whole);

    // The run counts bytes since the last ";"; once it exceeds the limit the framer has had to
    // drop bytes, so the joined replies can equal the input only when no run did, for example
    // limit 3 with "abcd;" sets cut.
    std::string joined;
    bool cut = false;
    std::size_t run = 0;
    for (char c : bytes) {
        run = c == ';' ? 0 : run + 1;
        cut = cut || run > limit;
    }
    for (const auto& reply : whole.replies) {
        FUZZ_CHECK(!reply.empty() && reply.back() == ';');
        FUZZ_CHECK(reply.find(';') == reply.size() - 1);
        // A reply holds at most limit bytes of body plus its closing ";".
        FUZZ_CHECK(reply.size() <= limit + 1);
        joined += reply;
        parseAll(reply);
    }
    if (!cut)
        FUZZ_CHECK(joined + whole.rest == bytes);
    // The raw input, holding any number of ";", also goes through every parser.
    parseAll(bytes);
    return 0;
}
