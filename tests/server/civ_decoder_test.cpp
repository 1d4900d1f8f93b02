// The CI-V line on bytes: the trace the diagnostic boxes show, the framer that cuts frames from
// the stream however it is cut into reads, and which frames carry the radio's frequency.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "civ_test_frames.h"
#include "protocols/civ_decoder.h"
#include "protocols/civ_framer.h"
#include "protocols/civ_frames.h"

using namespace dovrel::civ;
using namespace dovrel::test_frames;

namespace {

// Traces bytes given as numbers, built into a string by `bytes` from the test frames.
std::string trace(std::initializer_list<int> values) {
    std::string text;
    appendToTrace(text, bytes(values));
    return text;
}

// Traces a line already held as bytes.
std::string traceOf(const std::string& line) {
    std::string text;
    appendToTrace(text, line);
    return text;
}

// The frequencies the line gives for the radio at `radio`, fed in reads of `size` bytes.
std::vector<std::string> frequencies(const std::string& line, unsigned char radio,
                                     std::size_t size) {
    // One framer across all reads, so a frame split between reads is joined. Only frequency frames
    // for `radio` are kept, in the order they arrive.
    Framer framer;
    std::vector<std::string> found;
    // substr clips the last read when fewer than `size` bytes are left.
    for (std::size_t at = 0; at < line.size(); at += size)
        framer.feed(std::string_view(line).substr(at, size), [&](const Frame& frame) {
            if (auto digits = frequencyOf(frame, radio))
                found.push_back(*digits);
        });
    return found;
}

}  // namespace

TEST(CivTrace, EveryByteIsItsHexadecimalWithoutLeadingZeros) {
    // Each byte becomes " ; " plus its uppercase hexadecimal, so 0x00 is "0" and 0x0A is "A".
    EXPECT_EQ(trace({0x00, 0x03, 0x0A, 0xE0, 0xFE, 0x10}), " ; 0 ; 3 ; A ; E0 ; FE ; 10");
    EXPECT_EQ(requestFrame(0x70), ic7000Request);
    EXPECT_EQ(requestFrame(0x6A), ic7800Request);
    const std::string full = traceOf(ic7000Request + ic7000Answer);
    EXPECT_EQ(full,
              " ; FE ; FE ; 70 ; E0 ; 3 ; FD ; FE ; FE ; E0 ; 70 ; 3 ; 0 ; 50 ; 19 ; 14 ; 0 ; FD");
    // The line is 6 plus 11 bytes, which gives 17 separators of 3 characters (51) plus 30
    // hexadecimal characters: 81.
    EXPECT_EQ(full.size(), 81u);
}

TEST(CivTrace, KeepsOnlyTheNewestWholeBytes) {
    std::string text;
    // With a limit of 100 characters, 2000 appends would far overrun it, so the oldest bytes are
    // dropped.
    for (int i = 0; i < 2000; ++i)
        appendToTrace(text, bytes({0xFE, 0x5}), 100);
    EXPECT_LE(text.size(), 100u);
    // Bytes are dropped whole, so the trace still starts with a separator and ends with the newest
    // bytes.
    EXPECT_EQ(text.substr(0, 3), " ; ");
    EXPECT_EQ(text.substr(text.size() - 9), " ; FE ; 5");
}

// The five bytes are read from the last to the first, two digits each, high nibble first. 00 50 19
// 14 00 becomes 00 14 19 50 00, that is "0014195000".
TEST(CivDecoder, FiveBcdBytesLowestFirstAreTenDigits) {
    struct Case {
        std::string data;
        std::optional<std::string> digits;
    } cases[] = {
        {bytes({0x00, 0x50, 0x19, 0x14, 0x00}), "0014195000"},
        {bytes({0x00, 0x00, 0x83, 0x01, 0x00}), "0001830000"},
        {bytes({0x99, 0x99, 0x99, 0x99, 0x09}), "0999999999"},
        {bytes({0x00, 0x50, 0x19, 0x14}), std::nullopt},              // four bytes
        {bytes({0x00, 0x50, 0x19, 0x14, 0x00, 0x00}), std::nullopt},  // six bytes
        {bytes({0x00, 0x5A, 0x19, 0x14, 0x00}), std::nullopt},        // not BCD
        {bytes({0x00, 0x50, 0xA9, 0x14, 0x00}), std::nullopt},        // not BCD, high digit
        {"", std::nullopt},
    };
    // Only exactly five bytes whose every nibble is 0 to 9 give digits.
    for (const auto& c : cases)
        EXPECT_EQ(frequencyDigits(c.data), c.digits) << traceOf(c.data);
}

TEST(CivDecoder, TheRadiosFrequencyFramesComeThroughWhateverSurroundsThem) {
    // A frame from 70 to 00 with command 00, carrying 14.2 MHz.
    const std::string transceive14200 =
        bytes({0xFE, 0xFE, 0x00, 0x70, 0x00, 0x00, 0x00, 0x20, 0x14, 0x00, 0xFD});
    const std::string modeFrames =
        bytes({0xFE, 0xFE, 0x70, 0xE0, 0x04, 0xFD, 0xFE, 0xFE, 0xE0, 0x70, 0x04, 0x01, 0x01, 0xFD});
    const std::string nak = bytes({0xFE, 0xFE, 0xE0, 0x70, 0xFA, 0xFD});
    const std::string ic7300Answer =
        bytes({0xFE, 0xFE, 0xE0, 0x94, 0x03, 0x00, 0x00, 0x07, 0x21, 0x00, 0xFD});
    const std::vector<std::string> none;
    const std::vector<std::string> at14195{"0014195000"};
    // In these cases a frame counts when it goes from `radio` to E0 with command 03, or to 00 with
    // command 00, and holds five BCD bytes. An FC byte spoils the frame it falls in. A new FE FE
    // or an overlong run drops the frame started before, and the next frame is still found.
    struct Case {
        const char* what;
        std::string line;
        unsigned char radio;
        std::vector<std::string> digits;
    } cases[] = {
        {"IC-7000 with echo", ic7000Request + ic7000Answer, 0x70, at14195},
        {"IC-7800 with echo", ic7800Request + ic7800Answer, 0x6A, {"0001830000"}},
        {"IC-7800 traffic, IC-7000 wanted", ic7800Request + ic7800Answer, 0x70, none},
        {"no echo", ic7000Answer, 0x70, at14195},
        {"IC-7300 at 94h without echo", ic7300Answer, 0x94, {"0021070000"}},
        {"transceive frame between echo and answer",
         ic7000Request + transceive14200 + ic7000Answer,
         0x70,
         {"0014200000", "0014195000"}},
        {"end mark not yet there", ic7000Request + ic7000Answer.substr(0, 10), 0x70, none},
        {"collision", ic7000Request + bytes({0xFC, 0xFC, 0xFC, 0xFC, 0xFC, 0xFC, 0xFC}), 0x70,
         none},
        {"collision inside the answer, then the next answer",
         ic7000Answer.substr(0, 7) + bytes({0xFC, 0xFC, 0xFC}) + ic7000Answer.substr(7) +
             ic7000Answer,
         0x70, at14195},
        {"collision that leaves five BCD bytes",
         bytes({0xFE, 0xFE, 0xE0, 0x70, 0x03, 0x00, 0x50, 0xFC, 0x19, 0x14, 0x00, 0xFD}), 0x70,
         none},
        {"the radio's answer to another command",
         bytes({0xFE, 0xFE, 0xE0, 0x70, 0x1A, 0x00, 0x50, 0x19, 0x14, 0x00, 0xFD}), 0x70, none},
        {"negative acknowledgement", ic7000Request + nak + bytes({0xFE, 0xFE, 0xE0, 0x70, 0xFA}),
         0x70, none},
        {"junk between frames",
         "\x12\x34\xFE" + ic7000Answer + "xyz\xFD" + ic7000Answer,
         0x70,
         {"0014195000", "0014195000"}},
        {"answer and more", ic7000Request + ic7000Answer + ic7000Request, 0x70, at14195},
        {"a logger's request and other frames",
         modeFrames + ic7000Request + ic7800Request + ic7000Answer, 0x70, at14195},
        {"answer cut by another frame", ic7000Answer.substr(0, 7) + modeFrames, 0x70, none},
        {"header and end mark only", bytes({0xFE, 0xFE, 0xE0, 0x70, 0x03, 0xFD}), 0x70, none},
        {"three preamble bytes", "\xFE" + ic7000Answer, 0x70, at14195},
        {"overlong frame, then an answer",
         bytes({0xFE, 0xFE}) + std::string(100, '\x11') + bytes({0xFD}) + ic7000Answer, 0x70,
         at14195},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each line is fed one byte at a time, three at a time and in one read. The frequencies
        // found must not depend on how the line is cut.
        for (std::size_t size : {std::size_t{1}, std::size_t{3}, c.line.size()})
            EXPECT_EQ(frequencies(c.line, c.radio, size), c.digits) << "reads of " << size;
    }
}

TEST(CivFrames, AnAddressIsTwoHexadecimalDigitsOfARadio) {
    // parseAddress takes exactly two hexadecimal digits, in either case, with spaces around them
    // allowed. 00, E0, FE and FA are refused, and so is a prefix, a sign or a third digit.
    struct Case {
        const char* text;
        std::optional<unsigned char> address;
    } cases[] = {
        {"94", 0x94}, {"a4", 0xA4}, {" A2 ", 0xA2}, {"6A", 0x6A}, {"", {}},
        {"9", {}},    {"940", {}},  {"0x94", {}},   {"G4", {}},   {"00", {}},  // broadcast
        {"E0", {}},                                                            // Dovrel's own
        {"FE", {}},   {"FA", {}},   {"-1", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseAddress(c.text), c.address) << '"' << c.text << '"';
    // addressText always gives two uppercase digits, with a leading zero where needed.
    EXPECT_EQ(addressText(0x0A), "0A");
    EXPECT_EQ(addressText(0x94), "94");
}
