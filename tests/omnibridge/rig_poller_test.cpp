// The engine's poll of one rig slot over a scripted connection: opening, reading, closing
// after a failure and opening again, the plausibility of the first reads after an opening,
// and which events a change of reading raises.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>

#include "engine/rig_poller.h"

namespace korvel::omnibridge {
namespace {

// Answers open() and read() from queues the test fills; an empty queue opens or reads well.
class ScriptedConnection : public RigConnection {
  public:
    // Counts every open and keeps the config it was given. It answers with the next queued result,
    // or Opened when the queue is empty. isOpen follows that result, so read and close can check
    // that they are called only on an open rig.
    OpenResult open(const RigConfig& config) override {
        ++opens;
        openedWith = config;
        OpenResult result{OpenResult::Kind::Opened, {}};
        if (!openResults.empty()) {
            result = openResults.front();
            openResults.pop_front();
        }
        isOpen = result.kind == OpenResult::Kind::Opened;
        return result;
    }
    // Without a queued read, answers with `good`.
    ReadResult read() override {
        EXPECT_TRUE(isOpen) << "read of a closed rig";
        ReadResult result = good;
        if (!reads.empty()) {
            result = reads.front();
            reads.pop_front();
        }
        return result;
    }
    void close() override {
        EXPECT_TRUE(isOpen) << "close of a closed rig";
        isOpen = false;
        ++closes;
    }

    // Same field order as reading(): ok, receive Hz, transmit Hz, mode, error. This is a plausible
    // USB reading on 14025370 Hz.
    ReadResult good{true, 14025370, 14025370, RigMode::USB, {}};
    std::deque<OpenResult> openResults;
    std::deque<ReadResult> reads;
    RigConfig openedWith;
    bool isOpen = false;
    int opens = 0;
    int closes = 0;
};

// Model 2 at localhost:4532. The PortNotAvailable status text echoes this address.
const RigConfig rigctld{2, "localhost:4532", 0};
const ReadResult failedRead{false, 0, 0, RigMode::Unknown, "Communication timed out"};
const OpenResult refused{OpenResult::Kind::Failed, "IO error"};

ReadResult reading(double rx, double tx, RigMode mode) {
    return {true, rx, tx, mode, {}};
}

// Every test starts with the poller configured for rigctld but not yet opened.
class RigPollerTest : public ::testing::Test {
  protected:
    ScriptedConnection connection;
    RigPoller poller{connection};
    void SetUp() override { poller.configure(rigctld); }
};

TEST_F(RigPollerTest, AnUnconfiguredSlotIsNeverOpened) {
    // Model 0 means no rig, so poll returns NotConfigured without calling open.
    poller.configure({0, "localhost:4532", 0});
    EXPECT_EQ(poller.poll().state, RigState::NotConfigured);
    EXPECT_EQ(poller.reading().statusText, "No rig configured");
    EXPECT_EQ(connection.opens, 0);

    // The open for model 99999 takes this UnknownModel answer. The poller turns it into
    // NotConfigured, with the model number in the text.
    connection.openResults.push_back({OpenResult::Kind::UnknownModel, {}});
    poller.configure({99999, "", 0});
    EXPECT_EQ(poller.poll().state, RigState::NotConfigured);
    EXPECT_EQ(poller.reading().statusText, "No rig configured (model 99999 unknown)");

    // A 300-character port is turned down before open is called. The open count stays at 1, the
    // attempt for model 99999.
    poller.configure({2, std::string(300, 'x'), 0});
    EXPECT_EQ(poller.poll().state, RigState::PortNotAvailable);
    EXPECT_EQ(connection.opens, 1);
}

TEST_F(RigPollerTest, APortThatIsNotThereIsTriedAgainOnEveryPoll) {
    // Two refused opens are queued, so the third open gets the default Opened and the default good
    // read.
    connection.openResults = {refused, refused};
    for (int i = 0; i < 2; ++i) {
        // A refused open leaves the slot PortNotAvailable, and the next poll calls open again.
        EXPECT_EQ(poller.poll().state, RigState::PortNotAvailable);
        EXPECT_EQ(poller.reading().statusText, "Port not available: localhost:4532");
    }
    const RigReading& r = poller.poll();
    EXPECT_EQ(connection.opens, 3);
    EXPECT_EQ(connection.openedWith, rigctld);
    EXPECT_EQ(r.state, RigState::OnLine);
    EXPECT_EQ(r.statusText, "Rig on line");
    EXPECT_EQ(r.rxHz, 14025370);
    EXPECT_EQ(r.mode, RigMode::USB);
    // Once the rig is open, a further poll only reads, so the open count stays at 3.
    poller.poll();
    EXPECT_EQ(connection.opens, 3);
}

TEST_F(RigPollerTest, AFailedReadClosesTheRigWhichIsOpenedAgainKeepingTheLastValues) {
    poller.poll();
    // The first poll above opened and read in one step. The next read is the failing one.
    connection.reads = {failedRead};
    const RigReading& r = poller.poll();
    // A failed read closes the rig but keeps the last frequency and mode in the reading.
    EXPECT_EQ(r.state, RigState::NotResponding);
    EXPECT_EQ(r.statusText, "Rig not responding");
    EXPECT_EQ(r.rxHz, 14025370);
    EXPECT_EQ(r.mode, RigMode::USB);
    EXPECT_FALSE(connection.isOpen);

    // rigctld is gone for two polls, then back on another frequency.
    connection.openResults = {refused, refused};
    EXPECT_EQ(poller.poll().state, RigState::PortNotAvailable);
    EXPECT_EQ(poller.poll().state, RigState::PortNotAvailable);
    connection.reads = {reading(145000000, 145000000, RigMode::Other)};
    // The fourth open succeeds. Its first read, on 145 MHz with mode Other, is plausible, so the
    // slot goes on line within the same poll.
    EXPECT_EQ(poller.poll().state, RigState::OnLine);
    EXPECT_EQ(poller.reading().rxHz, 145000000);
    // The opens are the first one, two refused ones and this one.
    EXPECT_EQ(connection.opens, 4);
}

TEST_F(RigPollerTest, TheFirstReadsAfterAnOpeningCountOnlyWhenPlausible) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        ReadResult first;
    };
    // Each case is a first read after opening that must not be taken over. The cases are an
    // unknown mode, a zero frequency, a NaN receive frequency, a negative transmit frequency and
    // 1e15 Hz.
    const Case implausible[] = {
        {"no mode", reading(7050000, 7050000, RigMode::Unknown)},
        {"no frequency", reading(0, 0, RigMode::LSB)},
        {"not a number", reading(nan, 7050000, RigMode::LSB)},
        {"negative transmit", reading(7050000, -1, RigMode::LSB)},
        {"out of range", reading(1e15, 1e15, RigMode::LSB)},
    };
    for (const Case& c : implausible) {
        SCOPED_TRACE(c.what);
        // A fresh connection and poller per case, so every case starts from a first opening.
        ScriptedConnection fresh;
        RigPoller p(fresh);
        p.configure(rigctld);
        // Two implausible reads, fewer than RigPoller::settlingReads, leave the rig open. The
        // third read is plausible.
        fresh.reads = {c.first, c.first, reading(7050000, 0, RigMode::LSB)};
        EXPECT_EQ(p.poll().state, RigState::NotResponding);
        // The implausible read is not taken over, so the reading still holds 0 Hz.
        EXPECT_EQ(p.reading().rxHz, 0);
        EXPECT_EQ(p.poll().state, RigState::NotResponding);
        EXPECT_EQ(p.poll().state, RigState::OnLine);
        EXPECT_EQ(p.reading().rxHz, 7050000);
        // A transmit frequency of 0 does not make the read implausible, unlike -1 above.
        EXPECT_EQ(p.reading().txHz, 0);
        // The rig is never reopened within these cases.
        EXPECT_EQ(fresh.opens, 1);
    }
}

TEST_F(RigPollerTest, ImplausibleReadsThatGoOnOpenTheRigAgain) {
    const ReadResult garbage = reading(7050000, 7050000, RigMode::Unknown);
    // Implausible reads through the whole settling window close the rig once. The next poll opens
    // it again and reads `good`.
    connection.reads = {garbage, garbage, garbage};
    for (int i = 0; i < RigPoller::settlingReads; ++i)
        EXPECT_EQ(poller.poll().state, RigState::NotResponding);
    EXPECT_EQ(connection.closes, 1);
    EXPECT_EQ(poller.poll().state, RigState::OnLine);
    EXPECT_EQ(connection.opens, 2);

    // Once settled, a rig without a mode is fine; a frequency out of range is not.
    connection.reads = {garbage, reading(std::nan(""), 0, RigMode::USB)};
    EXPECT_EQ(poller.poll().state, RigState::OnLine);
    EXPECT_EQ(poller.reading().mode, RigMode::Unknown);
    EXPECT_EQ(poller.poll().state, RigState::NotResponding);
    EXPECT_EQ(connection.closes, 2);
}

TEST_F(RigPollerTest, ANewConfigurationClosesTheRigAndOpensWithIt) {
    poller.poll();
    // A serial model on a device path at 19200 baud.
    const RigConfig radio{3073, "/dev/serial/by-id/usb-radio", 19200};
    // Configuring an open slot closes it at once, before any poll.
    poller.configure(radio);
    EXPECT_EQ(connection.closes, 1);
    poller.poll();
    EXPECT_EQ(connection.openedWith, radio);
    // The second release does nothing, because the close count rises only by the first.
    poller.release();
    poller.release();
    EXPECT_EQ(connection.closes, 2);
}

// changesBetween splits a difference into a status flag and a params bitmask. The flag covers the
// state or the status text. The bitmask holds one bit for receive frequency, one for transmit
// frequency and one for mode.
TEST(ReadingChanges, StatusAndParametersAreToldApart) {
    const RigReading base{RigState::OnLine, "Rig on line", 14025370, 14025370, RigMode::USB};
    struct Case {
        const char* what;
        RigReading after;
        bool status;
        int params;
    };
    RigReading offLine = base;
    offLine.state = RigState::NotResponding;
    offLine.statusText = "Rig not responding";
    RigReading otherPort = base;
    otherPort.statusText = "Port not available: /dev/ttyUSB1";
    RigReading split = base;
    split.txHz = 14100000;
    RigReading moved = base;
    // A move to another band changes both frequencies and the mode, so all three bits are set.
    moved.rxHz = moved.txHz = 7050000;
    moved.mode = RigMode::LSB;
    const Case cases[] = {
        {"nothing", base, false, 0},
        {"off line", offLine, true, 0},
        {"status text", otherPort, true, 0},
        {"split", split, false, params::txFrequency},
        {"moved", moved, false, params::rxFrequency | params::txFrequency | params::mode},
    };
    for (const Case& c : cases) {
        const ReadingChanges changes = changesBetween(base, c.after);
        EXPECT_EQ(changes.status, c.status) << c.what;
        EXPECT_EQ(changes.params, c.params) << c.what;
    }
}

TEST_F(RigPollerTest, ASplitThatCannotBeReadSafelyIsSaidOnTheStatusLineOnce) {
    ReadResult split = reading(14025370, 14025370, RigMode::USB);
    split.txNotReadable = true;
    // One plain read, then two reads flagged txNotReadable. After that the queue is empty, so the
    // next read is `good` without the flag.
    connection.reads = {reading(14025370, 14025370, RigMode::USB), split, split};
    poller.poll();
    RigReading before = poller.reading();
    // The first flagged read changes the status text, and changesBetween reports that as a status
    // change.
    poller.poll();
    EXPECT_TRUE(changesBetween(before, poller.reading()).status);
    // The transmit frequency of the flagged read is still taken.
    EXPECT_EQ(poller.reading().statusText, status::splitNotReadable);
    EXPECT_EQ(poller.reading().txHz, 14025370);
    before = poller.reading();
    poller.poll();
    EXPECT_FALSE(changesBetween(before, poller.reading()).status);  // said once, not again
    poller.poll();                                                  // split off again
    // Without the flag, the status returns to the on-line text.
    EXPECT_EQ(poller.reading().statusText, "Rig on line");
}

}  // namespace
}  // namespace korvel::omnibridge
