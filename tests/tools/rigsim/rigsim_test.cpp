// The simulator's answers must carry the state where a real radio puts it, or every test
// built on it proves nothing; pacing and splitting must deliver every character in order.
#include <gtest/gtest.h>

#include <initializer_list>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include "temp_folder.h"

#include <filesystem>
#include <fstream>

#include "civ_radio.h"
#include "command_splitter.h"
#include "control_commands.h"
#include "logger_traffic.h"
#include "paced_output.h"
#include "rig_state.h"
#include "stale_path.h"
#include "text/basic_text.h"

using korvel::text::mid;
using namespace rigsim;

// In each case the IF answer is 38 characters ending in ';'. It holds, in 11 digits from position
// 3, either the frequency of the VFO being received on or the memory's 3550000 Hz. Position 31
// holds the function: 0 for VFO A, 1 for B, 2 for memory. Position 33 holds the split flag.
TEST(RigsimAnswers, KenwoodInformationCarriesStateAtTheRadiosPositions) {
    struct Case {
        int receiveVfo;
        bool split, memory;
        const char* frequency;
        const char* function;
        const char* splitFlag;
    } cases[] = {
        {0, false, false, "00014195000", "0", "0"},
        {0, true, false, "00014195000", "0", "1"},
        {1, false, false, "00007050000", "1", "0"},
        {0, false, true, "00003550000", "2", "0"},
    };
    for (const auto& c : cases) {
        RigState state;
        state.receiveVfo = c.receiveVfo;
        state.split = c.split;
        state.memory = c.memory;
        const std::string reply = readAnswer(Protocol::Kenwood, state, "IF");
        SCOPED_TRACE(reply);
        EXPECT_EQ(reply.size(), 38u);
        EXPECT_EQ(mid(reply, 3, 11), c.frequency);
        EXPECT_EQ(mid(reply, 31, 1), c.function);
        EXPECT_EQ(mid(reply, 33, 1), c.splitFlag);
        EXPECT_EQ(reply.back(), ';');
    }
}

// FB gives VFO B in eight digits. IF on this protocol keeps VFO A even while receiving on B. FT2
// is a setting: it answers nothing and clears split.
TEST(RigsimAnswers, Ft2000AnswersAndTransmitVfo) {
    RigState state;
    EXPECT_EQ(readAnswer(Protocol::Ft2000, state, "FB"), "FB07050000;");
    EXPECT_EQ(mid(readAnswer(Protocol::Ft2000, state, "IF"), 6, 8), "14195000");
    EXPECT_EQ(readAnswer(Protocol::Ft2000, state, "FT"), "FT0;");
    state.split = true;
    EXPECT_EQ(readAnswer(Protocol::Ft2000, state, "FT"), "FT1;");
    // IF carries the main VFO A, also while VFO B is in use.
    state.receiveVfo = 1;
    EXPECT_EQ(mid(readAnswer(Protocol::Ft2000, state, "IF"), 6, 8), "14195000");
    state.receiveVfo = 0;
    EXPECT_EQ(answer(Protocol::Ft2000, state, "FT2"), "");
    EXPECT_FALSE(state.split);
}

// FA with eleven digits sets VFO A. FR1 moves reception to B, and FT0 then puts transmission on A,
// which the state counts as split. A wrong length, non-digits or an unknown command get ?;.
// frequencyDigits keeps the lowest digits: 144300000 in 8 digits gives 44300000.
TEST(RigsimAnswers, SetCommandsChangeStateAndBadOnesAreRefused) {
    RigState state;
    EXPECT_EQ(answer(Protocol::Kenwood, state, "FA00021074000"), "");
    EXPECT_EQ(state.vfoAHz, 21074000);
    EXPECT_EQ(answer(Protocol::Kenwood, state, "FR1"), "");
    EXPECT_EQ(state.receiveVfo, 1);
    EXPECT_EQ(answer(Protocol::Kenwood, state, "FT0"), "");
    EXPECT_TRUE(state.split);
    EXPECT_EQ(answer(Protocol::Kenwood, state, "FA123"), "?;");
    EXPECT_EQ(answer(Protocol::Kenwood, state, "FAxx"), "?;");
    EXPECT_EQ(answer(Protocol::Kenwood, state, "ZZ"), "?;");
    EXPECT_EQ(frequencyDigits(144300000, 8), "44300000");
}

// The CR LF between commands does not stick to FB. Noise beyond the bound of 8 does not keep the
// next command from coming out last, as IF.
TEST(RigsimLine, SplitterCutsAtSemicolonAndBoundsNoise) {
    CommandSplitter splitter(8);
    EXPECT_EQ(splitter.feed("IF;F"), std::vector<std::string>{"IF"});
    EXPECT_EQ(splitter.feed("A;\r\nFB;"), (std::vector<std::string>{"FA", "FB"}));
    splitter.feed(std::string(100, 'x'));
    EXPECT_EQ(splitter.feed(";IF;").back(), "IF");
}

// 1000 characters a second is one per ms, so the 28 characters pushed at 0 have all left by 40, in
// push order. At 0 itself, at most two have left.
TEST(RigsimLine, PacingDeliversEveryCharacterInOrderAtTheLineRate) {
    PacedOutput output(1000);  // one character a millisecond
    output.push("FA00014195000;", 0);
    output.push("FB00007050000;", 0);
    std::string received = output.take(0);
    EXPECT_LT(received.size(), 3u);
    for (std::int64_t t = 1; t <= 40; ++t)
        received += output.take(t);
    EXPECT_EQ(received, "FA00014195000;FB00007050000;");
    EXPECT_TRUE(output.empty());
}

// Rate 0 sends at once, but the split sends the first 6 characters at 100 and holds the rest for
// the 20 ms pause, until 120.
TEST(RigsimLine, SplitReplyLeavesInTwoPartsWithAPause) {
    PacedOutput output(0);
    output.setSplit(6, 20);
    output.push("FA00014195000;", 100);
    EXPECT_EQ(output.take(100), "FA0001");
    EXPECT_EQ(output.take(119), "");
    EXPECT_EQ(output.nextDueMs(), 120);
    EXPECT_EQ(output.take(120), "4195000;");
}

// rigsim --timestamps stamps an answer when its last character has left: a reply that is
// paced or cut in two is finished only then, once, and whole.
TEST(RigsimLine, RepliesAreFinishedWhenTheirLastCharacterLeaves) {
    PacedOutput output(1000);  // one character a millisecond
    output.setSplit(6, 20);
    output.push("IF;", 0);
    output.push("FA00014195000;", 0);
    std::string received;
    // Each finished reply with the number of characters that had left when it was reported.
    std::vector<std::pair<std::string, std::size_t>> finished;
    // A reply is reported once, in the same take as its last character: IF; when 3 characters had
    // left, and the FA reply at 17, which is 3 plus its 14.
    for (std::int64_t t = 0; t <= 60; ++t) {
        received += output.take(t);
        for (auto& reply : output.takeFinished())
            finished.emplace_back(reply, received.size());
    }
    EXPECT_EQ(received, "IF;FA00014195000;");
    EXPECT_EQ(finished, (std::vector<std::pair<std::string, std::size_t>>{{"IF;", 3},
                                                                          {"FA00014195000;", 17}}));

    // Unpaced, pushing alone finishes nothing; the reply is finished by the take that sends it.
    PacedOutput unpaced(0);
    unpaced.push("FB00007050000;", 5);
    EXPECT_TRUE(unpaced.takeFinished().empty());
    unpaced.take(5);
    EXPECT_EQ(unpaced.takeFinished(), std::vector<std::string>{"FB00007050000;"});
}

// An answer carries a frequency only with digits after its two letters and a closing ';'. A bare
// query, a flag answer, a refusal, a missing ';' or a non-digit all fail.
TEST(RigsimAnswers, OnlyAnswersWithDigitsCarryAFrequency) {
    RigState state;
    struct Case {
        std::string text;
        bool carries;
    } cases[] = {
        {readAnswer(Protocol::Kenwood, state, "IF"), true},
        {readAnswer(Protocol::Ft2000, state, "IF"), true},
        {"FA00014195000;", true},
        {"FB07050000;", true},
        {"IF;", false},
        {"FA;", false},
        {"FT1;", false},
        {"FR0;", false},
        {"?;", false},
        {"FA00014195000", false},
        {"FAx0014195000;", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(carriesFrequency(c.text), c.carries) << c.text;
}

// A round lists the logger's requests together with the radio's answers. Kenwood's six entries
// begin with the IF request and end with the FB answer, the Ft2000 round ends on FT0 with split
// off, and the AntennaCommands round is a single FA line. An unknown logger name gives nothing.
TEST(RigsimLogger, RoundsHoldRequestsAndAnswers) {
    RigState state;
    auto kenwood = loggerRound(Logger::Dx4WinKenwood, state);
    ASSERT_EQ(kenwood.size(), 6u);
    EXPECT_EQ(kenwood[0], "IF;");
    EXPECT_EQ(kenwood[5], "FB00007050000;");
    auto ft = loggerRound(Logger::Dx4WinFt2000, state);
    EXPECT_EQ(ft.back(), "FT0;");
    EXPECT_EQ(loggerRound(Logger::AntennaCommands, state),
              std::vector<std::string>{"FA00014195000;"});
    EXPECT_FALSE(loggerNamed("dx5win").has_value());
}

// Commands apply in order, and a refused command leaves earlier changes in place: the split-reply
// with the huge pause is refused, so splitAfter stays 5. pace off sets the rate to 0, vfo a leaves
// memory, and quit only sets target.quit.
TEST(RigsimControl, CommandsChangeTheRunningRadio) {
    RigState state;
    PacedOutput output;
    ControlTarget target{state, output, 960};
    struct Case {
        const char* line;
        const char* reply;
    } cases[] = {
        {"freq b 7050000", "ok"},
        {"split on", "ok"},
        {"vfo b", "ok"},
        {"memory on", "ok"},
        {"pace off", "ok"},
        {"split-reply 5 10", "ok"},
        {"split-reply 1 9223372036854775807",
         "error: split-reply takes a character count and a pause in ms (at most 3600000)"},
        {"freq c 1", "error: freq takes a, b or mem"},
        {"freq a -5", "error: frequency must be hertz from 0 to 99999999999"},
        {"split maybe", "error: split takes on or off"},
        {"", "error: empty command"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(runControlCommand(c.line, target), c.reply) << c.line;
    EXPECT_TRUE(state.split);
    EXPECT_TRUE(state.memory);
    EXPECT_EQ(state.receiveVfo, 1);
    EXPECT_EQ(output.rate(), 0);
    EXPECT_EQ(output.splitAfter(), 5u);
    runControlCommand("vfo a", target);
    EXPECT_FALSE(state.memory);
    runControlCommand("quit", target);
    EXPECT_TRUE(target.quit);
}

// removeStale removes a path only when it is of the kind asked for; otherwise it refuses and
// leaves the path. A missing path is not refused. symlink_status looks at the link itself, so the
// link to /dev/null counts as present.
TEST(RigsimPaths, OnlyLeftoversOfTheSameKindAreRemoved) {
    namespace fs = std::filesystem;
    const korvel::testing::TempFolder temp{"rigsim-paths"};
    const fs::path folder = temp.dir();
    const std::string file = (folder / "notes.txt").string();
    std::ofstream(file) << "keep me";
    const std::string link = (folder / "rig").string();
    fs::create_symlink("/dev/null", link);
    const std::string socketPath = (folder / "rig.sock").string();
    // Binding a Unix socket leaves a socket file at the path after the descriptor is closed.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // At most sun_path minus one characters are copied, and the value-initialized address keeps
    // the terminating zero.
    socketPath.copy(address.sun_path, sizeof(address.sun_path) - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);

    struct Case {
        std::string path;
        PathKind kind;
        bool refused;
        bool remains;
    } cases[] = {
        {file, PathKind::SymbolicLink, true, true},
        {file, PathKind::Socket, true, true},
        {socketPath, PathKind::SymbolicLink, true, true},
        {link, PathKind::Socket, true, true},
        {link, PathKind::SymbolicLink, false, false},
        {socketPath, PathKind::Socket, false, false},
        {(folder / "missing").string(), PathKind::Socket, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(!removeStale(c.path, c.kind).empty(), c.refused);
        EXPECT_EQ(fs::exists(fs::symlink_status(c.path)), c.remains);
    }
}

namespace {
// Each value becomes one char, so a test can write a frame as a list of bytes.
std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values)
        out += static_cast<char>(v);
    return out;
}
}  // namespace

// A frame goes FE FE, the address it is for, the sender, a command, then FD; the answer swaps the
// two addresses. 14195000 Hz goes out as digit pairs, lowest first: 00, 50, 19, 14, 00. A frame
// for another address gets no answer. The set-frequency frame to 0x6A changes VFO A to 1830000 and
// gets a short reply.
TEST(RigsimCiv, AnswersCommandThreeWithFiveBcdBytesLowestFirst) {
    RigState state;  // VFO A at 14 195 000 Hz
    const std::string request = bytes({0xFE, 0xFE, 0x70, 0xE0, 0x03, 0xFD});
    struct Case {
        const char* what;
        unsigned char address;
        std::string frame;
        civ::Reply reply;
        std::string answer;
    } cases[] = {
        {"frequency", 0x70, request, civ::Reply::Normal,
         bytes({0xFE, 0xFE, 0xE0, 0x70, 0x03, 0x00, 0x50, 0x19, 0x14, 0x00, 0xFD})},
        {"another radio's request", 0x6A, request, civ::Reply::Normal, ""},
        {"collision", 0x70, request, civ::Reply::Collision, bytes({0xFC, 0xFC, 0xFC})},
        {"refusal", 0x70, request, civ::Reply::Refusal,
         bytes({0xFE, 0xFE, 0xE0, 0x70, 0xFA, 0xFD})},
        {"mode", 0x70, bytes({0xFE, 0xFE, 0x70, 0xE0, 0x04, 0xFD}), civ::Reply::Normal,
         bytes({0xFE, 0xFE, 0xE0, 0x70, 0x04, 0x01, 0x01, 0xFD})},
        {"unknown command", 0x70, bytes({0xFE, 0xFE, 0x70, 0xE0, 0x19, 0x00, 0xFD}),
         civ::Reply::Normal, bytes({0xFE, 0xFE, 0xE0, 0x70, 0xFA, 0xFD})},
        {"set frequency", 0x6A,
         bytes({0xFE, 0xFE, 0x6A, 0xE0, 0x05, 0x00, 0x00, 0x83, 0x01, 0x00, 0xFD}),
         civ::Reply::Normal, bytes({0xFE, 0xFE, 0xE0, 0x6A, 0xFB, 0xFD})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(civ::answer(c.address, state, c.frame, c.reply), c.answer) << c.what;
    EXPECT_EQ(state.vfoAHz, 1830000);
    EXPECT_EQ(civ::bcdFrequency(1830000), bytes({0x00, 0x00, 0x83, 0x01, 0x00}));
    // The transceive frame is addressed to 00 with command 00 and carries the same BCD frequency.
    // A request without data carries no frequency.
    EXPECT_EQ(civ::transceiveFrame(0x6A, state),
              bytes({0xFE, 0xFE, 0x00, 0x6A, 0x00, 0x00, 0x00, 0x83, 0x01, 0x00, 0xFD}));
    EXPECT_TRUE(civ::carriesFrequency(civ::transceiveFrame(0x6A, state)));
    EXPECT_FALSE(civ::carriesFrequency(request));
    EXPECT_EQ(civ::hexBytes(request), "FE FE 70 E0 03 FD");
}

TEST(RigsimCiv, SplitterFindsFramesInAnyCuttingAndBoundsNoise) {
    // The line holds a stray byte, an extra FE before a frame, a byte between frames and a frame
    // cut off by a new FE FE. Fed in pieces of 1, 4 or 100 bytes, it gives only the two whole
    // frames.
    const std::string line = bytes({0x13, 0xFE, 0xFE, 0xFE, 0x70, 0xE0, 0x03, 0xFD, 0x00, 0xFE,
                                    0xFE, 0x70, 0xE0, 0xFE, 0xFE, 0x70, 0xE0, 0x04, 0xFD});
    const std::vector<std::string> expected = {bytes({0xFE, 0xFE, 0x70, 0xE0, 0x03, 0xFD}),
                                               bytes({0xFE, 0xFE, 0x70, 0xE0, 0x04, 0xFD})};
    for (std::size_t size : {1u, 4u, 100u}) {
        civ::FrameSplitter splitter;
        std::vector<std::string> frames;
        for (std::size_t at = 0; at < line.size(); at += size)
            for (auto& frame : splitter.feed(std::string_view(line).substr(at, size)))
                frames.push_back(frame);
        EXPECT_EQ(frames, expected) << size;
    }
    // With a bound of 16, a 1000-byte frame is dropped and the next frame is still found.
    civ::FrameSplitter splitter(16);
    EXPECT_TRUE(splitter.feed("\xFE\xFE" + std::string(1000, '\x11') + "\xFD").empty());
    EXPECT_EQ(splitter.feed(expected[0]), std::vector<std::string>{expected[0]});
}

// The Ic7800 round asks for the frequency and gets 14195000 in BCD. It then asks for the mode, and
// its last entry answers command 04.
TEST(RigsimCiv, LoggerRoundAsksForFrequencyAndMode) {
    RigState state;
    auto round = loggerRound(Logger::Dx4WinIc7800, state);
    ASSERT_EQ(round.size(), 4u);
    EXPECT_EQ(round[0], bytes({0xFE, 0xFE, 0x6A, 0xE0, 0x03, 0xFD}));
    EXPECT_EQ(round[1], bytes({0xFE, 0xFE, 0xE0, 0x6A, 0x03, 0x00, 0x50, 0x19, 0x14, 0x00, 0xFD}));
    EXPECT_EQ(round[3].substr(0, 5), bytes({0xFE, 0xFE, 0xE0, 0x6A, 0x04}));
    EXPECT_EQ(loggerNamed("dx4win-ic7000"), Logger::Dx4WinIc7000);
    EXPECT_EQ(civ::radioNamed("ic7800"), civ::Radio::Ic7800);
}

// Each case starts from a fresh state. Kenwood takes AI0 to AI2 and reports changes only at 2;
// Ft2000 reports at AI1 and refuses AI2. A refused value leaves reports at 0, and the query AI
// echoes the current value.
TEST(RigsimAnswers, AutoInformationIsSwitchedAndReadPerProtocol) {
    struct Case {
        rigsim::Protocol protocol;
        const char* command;
        std::string answer;
        int reports;
        bool reporting;
    } cases[] = {
        {rigsim::Protocol::Kenwood, "AI2", "", 2, true},
        {rigsim::Protocol::Kenwood, "AI1", "", 1, false},
        {rigsim::Protocol::Kenwood, "AI3", "?;", 0, false},
        {rigsim::Protocol::Ft2000, "AI1", "", 1, true},
        {rigsim::Protocol::Ft2000, "AI2", "?;", 0, false},
        {rigsim::Protocol::Kenwood, "AI0", "", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        rigsim::RigState state;
        EXPECT_EQ(rigsim::answer(c.protocol, state, c.command), c.answer);
        EXPECT_EQ(state.reports, c.reports);
        EXPECT_EQ(rigsim::reportsChanges(c.protocol, state), c.reporting);
        EXPECT_EQ(rigsim::answer(c.protocol, state, "AI"), "AI" + std::to_string(c.reports) + ";");
    }
}

// An address must be exactly two hex digits, in either case; E0, 00 and FE are refused even though
// they are hex.
TEST(RigsimCiv, AnAddressIsTwoHexadecimalDigitsOfARadio) {
    EXPECT_EQ(rigsim::civ::addressNamed("94"), 0x94);
    EXPECT_EQ(rigsim::civ::addressNamed("a4"), 0xA4);
    for (const char* bad : {"", "9", "940", "E0", "00", "FE", "zz"})
        EXPECT_FALSE(rigsim::civ::addressNamed(bad)) << bad;
}
