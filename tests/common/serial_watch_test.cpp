// The port's watch of a device that went away, on the manual clock: the spacing of its looks,
// reopens that fail and go on, causes said once, a hand close that ends it, and a device
// replaced under an open port.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "clock/manual_clock.h"
#include "serial/fake_serial_port.h"

namespace korvel {
namespace {

struct Watch : ::testing::Test {
    ManualClock clock;
    FakeSerialPort port{PortMap("/nonexistent/ports.ini")};
    std::vector<std::string> failures;
    std::vector<std::pair<std::string, bool>> stillAway;
    int backs = 0;

    void SetUp() override {
        port.watchOn(&clock);
        port.onFailure = [this](const std::string& why) { failures.push_back(why); };
        port.onStillAway = [this](const std::string& why, bool present) {
            stillAway.emplace_back(why, present);
        };
        port.onDeviceBack = [this] {
            ++backs;
            EXPECT_TRUE(port.portOpen());  // what follows an open finds the port open
        };
        ASSERT_FALSE(port.setPortOpen(true));
    }
    void TearDown() override { port.watchOn(nullptr); }
};

TEST_F(Watch, LooksAfterOneSecondThenEverLongerUpToFiveSeconds) {
    port.breakLine();
    ASSERT_TRUE(port.waitingForDevice());
    const std::vector<std::pair<int, int>> stepsAndLooks = {
        {999, 0}, {1, 1}, {2000, 2}, {3000, 3}, {4000, 4}, {4999, 4}, {1, 5}, {5000, 6}, {5000, 7}};
    for (const auto& [step, looks] : stepsAndLooks) {
        clock.advance(step);
        EXPECT_EQ(port.looks(), looks) << "at " << clock.nowMs() << " ms";
    }
    // An empty path is what the failure said already: nothing more is said.
    EXPECT_EQ(failures.size(), 1u);
    EXPECT_TRUE(stillAway.empty());
    EXPECT_EQ(backs, 0);
}

TEST_F(Watch, AReopenThatFailsIsTriedAgainUntilItSucceeds) {
    port.breakLine();
    clock.advance(3000);  // two looks at an empty path
    port.deviceBack();
    port.failOpens("Resource busy");  // udev has not finished with the node
    clock.advance(3000);
    EXPECT_EQ(port.openCount(), 1);
    ASSERT_EQ(stillAway.size(), 1u);  // said once, however many tries
    EXPECT_EQ(stillAway[0].first, "Port 1 (/dev/ttyS0): Resource busy");
    EXPECT_TRUE(stillAway[0].second);
    clock.advance(60000);
    EXPECT_EQ(stillAway.size(), 1u);
    EXPECT_FALSE(port.portOpen());
    EXPECT_TRUE(port.waitingForDevice());

    port.clearOpenFailures();
    clock.advance(5000);
    EXPECT_TRUE(port.portOpen());
    EXPECT_FALSE(port.waitingForDevice());
    EXPECT_EQ(port.openCount(), 2);
    EXPECT_EQ(backs, 1);
    clock.advance(60000);
    EXPECT_EQ(port.openCount(), 2);
    EXPECT_EQ(backs, 1);
}

TEST_F(Watch, OnlyAUsableNodeIsOpenedAndEachNewCauseIsSaidOnce) {
    port.breakLine();
    const std::vector<std::pair<DeviceNodeState, std::string>> nodes = {
        {DeviceNodeState::NoPermission, "Port 1 (/dev/ttyS0): permission denied"},
        {DeviceNodeState::NotSerial, "Port 1 (/dev/ttyS0): not a serial device"},
        {DeviceNodeState::Missing, "Port 1 (/dev/ttyS0): no device at the path"},
    };
    for (const auto& [node, said] : nodes) {
        port.node = node;
        clock.advance(5000);
        EXPECT_EQ(port.openCount(), 1) << said;
        ASSERT_FALSE(stillAway.empty());
        EXPECT_EQ(stillAway.back().first, said);
        EXPECT_EQ(stillAway.back().second, node != DeviceNodeState::Missing);
    }
    EXPECT_EQ(stillAway.size(), nodes.size());
    // A change of cause starts the spacing again at one second.
    port.node = DeviceNodeState::NotSerial;
    while (stillAway.size() == nodes.size())
        clock.advance(1);
    const int looks = port.looks();
    clock.advance(999);
    EXPECT_EQ(port.looks(), looks);
    clock.advance(1);
    EXPECT_EQ(port.looks(), looks + 1);
}

TEST_F(Watch, AHandCloseEndsTheWatchAndAFailedHandOpenDoesNot) {
    port.breakLine();
    port.deviceBack();
    port.failNextOpen("Resource busy");
    EXPECT_TRUE(port.setPortOpen(true));
    EXPECT_TRUE(port.waitingForDevice());
    clock.advance(1000);
    EXPECT_TRUE(port.portOpen());
    EXPECT_EQ(backs, 1);

    port.breakLine();
    EXPECT_FALSE(port.setPortOpen(false));
    EXPECT_FALSE(port.waitingForDevice());
    port.deviceBack();
    clock.advance(60000);
    EXPECT_FALSE(port.portOpen());
    EXPECT_EQ(clock.armedCount(), 0u);
}

TEST_F(Watch, AnOpenPortMovesToTheDeviceItsPathNowLeadsTo) {
    clock.advance(10000);
    EXPECT_EQ(port.openCount(), 1);  // the same device stays open
    port.replaceDevice();
    clock.advance(1000);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("another device"), std::string::npos) << failures[0];
    EXPECT_TRUE(port.portOpen());  // the new device opened at once
    EXPECT_EQ(port.openCount(), 2);
    EXPECT_EQ(backs, 1);

    // A new device that refuses the open at first is watched like a returning one.
    port.failOpens("Resource busy");
    port.replaceDevice();
    clock.advance(1000);
    EXPECT_FALSE(port.portOpen());
    EXPECT_TRUE(port.waitingForDevice());
    port.clearOpenFailures();
    clock.advance(1000);
    EXPECT_TRUE(port.portOpen());
    EXPECT_EQ(backs, 2);
}

}  // namespace
}  // namespace korvel
