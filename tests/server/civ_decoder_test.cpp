// The CI-V trace and its two decoders on texts: the positions in the trace are what the
// decoders rely on, so the traces here are built from bytes exactly as the port builds them.
#include <gtest/gtest.h>

#include <initializer_list>

#include "civ_test_frames.h"
#include "protocols/civ_decoder.h"
#include "protocols/civ_frames.h"

using namespace dovrel::civ;
using namespace dovrel::test_frames;

namespace {

std::string trace(std::initializer_list<int> values) {
    std::string text;
    appendToTrace(text, bytes(values));
    return text;
}

std::string traceOf(const std::string& line) {
    std::string text;
    appendToTrace(text, line);
    return text;
}

}  // namespace

TEST(CivTrace, EveryByteIsItsHexadecimalWithoutLeadingZeros) {
    EXPECT_EQ(trace({0x00, 0x03, 0x0A, 0xE0, 0xFE, 0x10}), " ; 0 ; 3 ; A ; E0 ; FE ; 10");
    EXPECT_EQ(requestFrame(0x70), ic7000Request);
    EXPECT_EQ(requestFrame(0x6A), ic7800Request);
    const std::string full = traceOf(ic7000Request + ic7000Answer);
    EXPECT_EQ(full,
              " ; FE ; FE ; 70 ; E0 ; 3 ; FD ; FE ; FE ; E0 ; 70 ; 3 ; 0 ; 50 ; 19 ; 14 ; 0 ; FD");
    EXPECT_EQ(full.size(), 81u);
    EXPECT_EQ(full.substr(0, 55), ic7000.polledHeader);
}

TEST(CivTrace, KeepsOnlyTheNewestWholeBytes) {
    std::string text;
    for (int i = 0; i < 2000; ++i)
        appendToTrace(text, bytes({0xFE, 0x5}), 100);
    EXPECT_LE(text.size(), 100u);
    EXPECT_EQ(text.substr(0, 3), " ; ");
    EXPECT_EQ(text.substr(text.size() - 9), " ; FE ; 5");
    appendToTrace(text, ic7000Answer, 100);
    EXPECT_EQ(decodeListening(text, ic7000)->digits, "0014195000");
}

TEST(CivDecoder, DigitAssemblyReadsFiveBcdBytesLowestFirst) {
    struct Case {
        const char* data;
        std::optional<std::string> digits;
    } cases[] = {
        {" ; 0 ; 50 ; 19 ; 14 ; 0 ;", "0014195000"},
        {"; 0 ; 0 ; 83 ; 1 ; 0 ; FD", "0001830000"},
        {" ; 99 ; 99 ; 99 ; 99 ; 9 ; FD ; FE", "0999999999"},
        {" ; 0 ; 50 ; 19 ; 14 ; 0", std::nullopt},     // no separator after the fifth
        {" ; 0 ; 50 ; 19 ; FD ;", std::nullopt},       // four bytes and the end mark
        {" ; 0 ; 5A ; 19 ; 14 ; 0 ;", std::nullopt},   // not BCD
        {" ; FE ; FE ; E0 ; 70 ; 3 ;", std::nullopt},  // a header, not data
        {" ; 0 ; -5 ; 19 ; 14 ; 0 ;", std::nullopt},   // operator's edit
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(assembleDigits(c.data), c.digits) << c.data;
}

TEST(CivDecoder, PolledWantsTheEchoedRequestInFront) {
    struct Case {
        const char* what;
        std::string line;
        const RadioTexts& radio;
        std::optional<std::string> digits;  // nullopt: no answer found at all
    } cases[] = {
        {"IC-7000 with echo", ic7000Request + ic7000Answer, ic7000, "0014195000"},
        {"IC-7800 with echo", ic7800Request + ic7800Answer, ic7800, "0001830000"},
        {"IC-7800 answer, IC-7000 texts", ic7800Request + ic7800Answer, ic7000, std::nullopt},
        {"no echo", ic7000Answer + ic7000Answer, ic7000, std::nullopt},
        {"end mark not yet there", ic7000Request + ic7000Answer.substr(0, 10), ic7000,
         std::nullopt},
        {"collision", ic7000Request + bytes({0xFC, 0xFC, 0xFC, 0xFC, 0xFC, 0xFC, 0xFC}), ic7000,
         std::nullopt},
        {"negative acknowledgement",
         ic7000Request + bytes({0xFE, 0xFE, 0xE0, 0x70, 0xFA, 0xFD, 0xFE, 0xFE, 0xE0, 0x70, 0xFA}),
         ic7000, std::nullopt},
        {"answer and more", ic7000Request + ic7000Answer + ic7000Request, ic7000, "0014195000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto decoded = decodePolled(traceOf(c.line), c.radio);
        EXPECT_EQ(decoded ? decoded->digits : std::nullopt, c.digits);
    }
    auto decoded = decodePolled(traceOf(ic7000Request + ic7000Answer), ic7000);
    EXPECT_EQ(decoded->data, " ; 0 ; 50 ; 19 ; 14 ; 0 ;");
    EXPECT_EQ(decoded->copy.size(), 81u);
}

TEST(CivDecoder, PolledExaminesOnlyTracesLongerThan77) {
    // The shortest whole answer (1 000 000 Hz, every data byte one hexadecimal digit) makes a
    // trace of 78 characters; the same text one blank shorter is not examined.
    const std::string of78 =
        traceOf(ic7000Request + bytes({0xFE, 0xFE, 0xE0, 0x70, 0x03, 0, 0, 0, 1, 0, 0xFD}));
    ASSERT_EQ(of78.size(), 78u);
    EXPECT_EQ(decodePolled(of78, ic7000)->digits, "0001000000");
    const std::string of77 = of78.substr(0, 55) + of78.substr(56);
    EXPECT_FALSE(decodePolled(of77, ic7000));
    // 78 characters of an answer still on its way: examined, waiting for the end mark.
    const std::string waiting = traceOf(
        ic7000Request + bytes({0xFE, 0xFE, 0xE0, 0x70, 0x03, 0x50, 0x50, 0x19, 0x14, 0x10}));
    ASSERT_EQ(waiting.size(), 78u);
    EXPECT_FALSE(decodePolled(waiting, ic7000));
    EXPECT_EQ(decodePolled(waiting + " ; FD", ic7000)->digits, "1014195050");
}

TEST(CivDecoder, ListeningFindsTheAnswerAnywhere) {
    const std::string loggerRequest = ic7000Request;  // the same frame, sent by the logger
    const std::string modeFrames =
        bytes({0xFE, 0xFE, 0x70, 0xE0, 0x04, 0xFD, 0xFE, 0xFE, 0xE0, 0x70, 0x04, 0x01, 0x01, 0xFD});
    struct Case {
        const char* what;
        std::string line;
        const RadioTexts& radio;
        bool complete;
        std::optional<std::string> digits;
    } cases[] = {
        {"answer alone", ic7000Answer, ic7000, true, "0014195000"},
        {"request, answer, start of the next frame", loggerRequest + ic7000Answer + "\xFE\xFE",
         ic7000, true, "0014195000"},
        {"other frames before", modeFrames + loggerRequest + ic7800Request + ic7000Answer, ic7000,
         true, "0014195000"},
        {"IC-7800", ic7800Request + ic7800Answer, ic7800, true, "0001830000"},
        {"other frames only", modeFrames + loggerRequest, ic7000, false, std::nullopt},
        {"answer still arriving", loggerRequest + ic7000Answer.substr(0, 8), ic7000, false,
         std::nullopt},
        {"the other radio's answer", ic7800Answer, ic7000, false, std::nullopt},
        {"answer cut by another frame", ic7000Answer.substr(0, 7) + modeFrames, ic7000, true,
         std::nullopt},
        {"header and end mark only", bytes({0xFE, 0xFE, 0xE0, 0x70, 0x03, 0xFD}), ic7000, true,
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto decoded = decodeListening(traceOf(c.line), c.radio);
        EXPECT_EQ(decoded.has_value(), c.complete);
        EXPECT_EQ(decoded ? decoded->digits : std::nullopt, c.digits);
    }
    auto decoded = decodeListening(traceOf(loggerRequest + ic7000Answer), ic7000);
    EXPECT_EQ(decoded->copy, traceOf(ic7000Answer));
    EXPECT_EQ(decoded->data, "; 0 ; 50 ; 19 ; 14 ; 0 ; FD");
}
