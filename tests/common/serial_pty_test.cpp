// The real serial backend against a pseudo-terminal reached through the port map.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>
#include "event_loop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <filesystem>
#include <fstream>

#include "clock/manual_clock.h"
#include "serial/qt_serial_port.h"
#include "temp_folder.h"

namespace korvel {
namespace {

// A pseudo-terminal pair: the port opens the device side by its path, and the test plays the far
// end on controller. path stays empty if openpty fails, which each test asserts against. The
// destructor closes whichever descriptors are still open.
struct Pty {
    int controller = -1, device = -1;
    std::string path;
    Pty() {
        char name[256] = {};
        if (openpty(&controller, &device, name, nullptr, nullptr) == 0)
            path = name;
    }
    ~Pty() {
        if (device >= 0)
            ::close(device);
        if (controller >= 0)
            ::close(controller);
    }
    void closeController() {
        ::close(controller);
        // Setting -1 keeps the destructor from closing the descriptor a second time.
        controller = -1;
    }
};

struct SerialPtyFixture : ::testing::Test {
    testing::TempFolder temp{"korvel-pty"};
    std::filesystem::path folder = temp.dir();
    // Rewrites ports.ini with a single [Ports] line that maps number to device, and returns a map
    // read from it. A later call replaces the earlier mapping.
    PortMap mapPort(int number, const std::string& device) {
        std::ofstream(folder / "ports.ini") << "[Ports]\n" << number << "=" << device << "\n";
        return PortMap((folder / "ports.ini").string());
    }
};

TEST_F(SerialPtyFixture, MappedPortOpensWritesReadsAndNotifies) {
    Pty pty;
    ASSERT_FALSE(pty.path.empty());
    // Port 4 is reached through the map, not by the device's name.
    QtSerialPort port(mapPort(4, pty.path));
    // The setters give back nothing on success, so ASSERT_FALSE means the value was taken;
    // setPortOpen gives back nullopt.
    ASSERT_FALSE(port.setCommPort(4));
    ASSERT_FALSE(port.setSettings("38400,n,8,1"));
    ASSERT_FALSE(port.setHandshaking(SerialPort::RtsCts));
    port.setDtrEnable(true);  // no modem lines on a pseudo-terminal: the port works without
    port.setRtsEnable(true);
    ASSERT_EQ(port.setPortOpen(true), std::nullopt);

    int notifications = 0;
    std::string received;
    // One reply may take more than one notification, so each input is appended.
    port.onReceive = [&] {
        ++notifications;
        received += port.input();
    };
    ASSERT_FALSE(port.output("ANTENNA = ON\r\n"));
    std::string seen;
    // Watches the far end for the bytes the port wrote.
    QSocketNotifier readable(pty.controller, QSocketNotifier::Read);
    QObject::connect(&readable, &QSocketNotifier::activated, [&] {
        char buffer[64];
        ssize_t n = ::read(pty.controller, buffer, sizeof buffer);
        if (n > 0)
            seen.append(buffer, static_cast<std::size_t>(n));
    });
    // 14 is the length of "ANTENNA = ON\r\n".
    EXPECT_TRUE(testing::processEventsUntil([&] { return seen.size() >= 14; }));
    EXPECT_EQ(seen, "ANTENNA = ON\r\n");
    // No further reads of the far end are wanted from here on.
    readable.setEnabled(false);

    const std::string reply = "STATE = STANDBY\r\n";
    ASSERT_EQ(::write(pty.controller, reply.data(), reply.size()),
              static_cast<ssize_t>(reply.size()));
    // Waits until the whole reply has come, however many notifications that took.
    EXPECT_TRUE(testing::processEventsUntil([&] { return received.size() >= reply.size(); }));
    EXPECT_EQ(received, reply);
    EXPECT_GE(notifications, 1);
    EXPECT_FALSE(port.setPortOpen(false));
}

TEST_F(SerialPtyFixture, OpenFailuresNameTheirCauseAndAVanishedDeviceClosesThePort) {
    QtSerialPort missing(mapPort(2, (folder / "no-such-tty").string()));
    ASSERT_FALSE(missing.setCommPort(2));
    // A failed open returns its reason, here naming the missing device.
    auto failure = missing.setPortOpen(true);
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("no such device"), std::string::npos) << *failure;
    EXPECT_FALSE(missing.portOpen());

    Pty pty;
    QtSerialPort port(mapPort(1, pty.path));
    ASSERT_FALSE(port.setSettings("9600,n,4,1"));  // taken by the settings string...
    failure = port.setPortOpen(true);              // ...but no device does 4 data bits
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("bad settings"), std::string::npos) << *failure;
    ASSERT_FALSE(port.setSettings("9600,n,8,1"));
    ASSERT_FALSE(port.setPortOpen(true));

    // A second port object on the same device while the first one holds it open.
    QtSerialPort second(mapPort(1, pty.path));  // the same device, already held
    failure = second.setPortOpen(true);
    ASSERT_TRUE(failure);
    // This process holds it: the message names it.
    EXPECT_NE(failure->find("in use by "), std::string::npos) << *failure;
    EXPECT_NE(failure->find(", pid " + std::to_string(::getpid())), std::string::npos) << *failure;

    int failures = 0;
    port.onFailure = [&](const std::string&) { ++failures; };
    ::close(pty.device);
    pty.device = -1;
    pty.closeController();
    EXPECT_TRUE(testing::processEventsUntil([&] { return !port.portOpen(); }));
    EXPECT_EQ(failures, 1);
}

// What the far end reads from a pseudo-terminal, once `size` bytes have come.
std::string readFrom(Pty& pty, std::size_t size) {
    // The controller is set nonblocking, so an empty read returns at once instead of stalling the
    // event loop. Whatever has come is returned even if the wait ran out, so a short string shows
    // the failure.
    std::string seen;
    ::fcntl(pty.controller, F_SETFL, ::fcntl(pty.controller, F_GETFL) | O_NONBLOCK);
    testing::processEventsUntil([&] {
        char buffer[64];
        const ssize_t n = ::read(pty.controller, buffer, sizeof buffer);
        if (n > 0)
            seen.append(buffer, static_cast<std::size_t>(n));
        return seen.size() >= size;
    });
    return seen;
}

TEST_F(SerialPtyFixture, TheWatchLeavesAReplacedDeviceAndRefusesANodeThatIsNoSerialLine) {
    // The watch runs off this clock, and each advance gives it a chance to look at the link.
    ManualClock clock;
    Pty first, second;
    // The port is mapped to this link and not to a terminal's own path, so pointing the link
    // elsewhere replaces the device.
    const auto link = folder / "amplifier";
    std::filesystem::create_symlink(first.path, link);
    QtSerialPort port(mapPort(1, link.string()));
    port.watchOn(&clock);
    std::vector<std::string> said;
    port.onFailure = [&](const std::string& why) { said.push_back(why); };
    port.onStillAway = [&](const std::string& why, bool) { said.push_back(why); };
    int backs = 0;
    port.onDeviceBack = [&] { ++backs; };
    ASSERT_FALSE(port.setPortOpen(true));

    // The link now leads to another pseudo-terminal; the old one stays open at its far end.
    std::filesystem::remove(link);
    std::filesystem::create_symlink(second.path, link);
    // One second later the port has followed the link to the second terminal, and onDeviceBack has
    // fired once.
    clock.advance(1000);
    ASSERT_TRUE(port.portOpen());
    EXPECT_EQ(backs, 1);
    ASSERT_FALSE(port.output("STAT\r\n"));
    EXPECT_EQ(readFrom(second, 6), "STAT\r\n");

    // A character device that is no serial line: the reopen is refused and tried again until
    // the real device is there.
    std::filesystem::remove(link);
    std::filesystem::create_symlink("/dev/null", link);
    // /dev/null is a character device but not a serial line.
    clock.advance(1000);
    EXPECT_FALSE(port.portOpen());
    EXPECT_TRUE(port.waitingForDevice());
    // Twenty more seconds of retries leave the port closed and add no message.
    clock.advance(20000);
    EXPECT_FALSE(port.portOpen());
    ASSERT_EQ(said.size(), 3u);  // the move, the move to /dev/null, its refusal: each once
    // The refusal names the link.
    EXPECT_NE(said[2].find(link.string()), std::string::npos) << said[2];
    std::filesystem::remove(link);
    std::filesystem::create_symlink(first.path, link);
    // With the first terminal back behind the link, the next retry reopens the port.
    clock.advance(5000);
    ASSERT_TRUE(port.portOpen());
    EXPECT_EQ(backs, 2);
    ASSERT_FALSE(port.output("STAT\r\n"));
    EXPECT_EQ(readFrom(first, 6), "STAT\r\n");
    // Detaches the watch from the clock.
    port.watchOn(nullptr);
}

TEST_F(SerialPtyFixture, ALineThatFloodsOrStallsHoldsABoundedAmount) {
    Pty pty;
    QtSerialPort port(mapPort(3, pty.path));
    ASSERT_FALSE(port.setCommPort(3));
    ASSERT_FALSE(port.setPortOpen(true));
    int notifications = 0;
    port.onReceive = [&] { ++notifications; };  // hears the data, never reads it
    std::string failure;
    port.onFailure = [&](const std::string& why) { failure = why; };
    ::fcntl(pty.controller, F_SETFL, ::fcntl(pty.controller, F_GETFL) | O_NONBLOCK);
    const std::string chunk(4096, 'x');
    std::size_t sent = 0;
    // Floods the port in 4 KiB chunks until either the far end's write is refused while the port
    // holds its limit, or four limits' worth has been sent.
    testing::processEventsUntil([&] {
        const ssize_t n = ::write(pty.controller, chunk.data(), chunk.size());
        if (n > 0)
            sent += static_cast<std::size_t>(n);
        const bool deviceFull = n < 0 && port.inBufferCount() >= QtSerialPort::bufferLimit;
        return deviceFull || sent >= 4 * QtSerialPort::bufferLimit;
    });
    EXPECT_EQ(failure, "");
    EXPECT_GE(notifications, 1);
    // However much came in, the port holds no more than bufferLimit.
    EXPECT_LE(port.inBufferCount(), QtSerialPort::bufferLimit);
    EXPECT_GT(port.input().size(), 0u);

    // Nobody reads the far end: writes pile up to the bound, then are refused; the port stays.
    Failure refused;
    // Sends up to 1000 chunks and stops at the first refusal.
    for (std::size_t i = 0; i < 1000 && !refused; ++i)
        refused = port.output(chunk);
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->find("output buffer full"), std::string::npos) << *refused;
    EXPECT_TRUE(port.portOpen()) << failure;
    // The far end reads again: the waiting bytes go out.
    std::size_t drained = 0;
    char buffer[4096];
    // Each turn reads everything that is waiting. More than bufferLimit coming out shows that the
    // queued output was sent.
    EXPECT_TRUE(testing::processEventsUntil([&] {
        ssize_t n;
        while ((n = ::read(pty.controller, buffer, sizeof buffer)) > 0)
            drained += static_cast<std::size_t>(n);
        return drained > static_cast<std::size_t>(QtSerialPort::bufferLimit);
    }));
    EXPECT_TRUE(port.portOpen());
}

}  // namespace
}  // namespace korvel

int main(int argc, char** argv) {
    // The port and the socket notifiers need an application object for the event loop that
    // processEventsUntil runs.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
