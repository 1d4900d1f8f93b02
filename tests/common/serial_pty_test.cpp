// The real serial backend against a pseudo-terminal reached through the port map.
#include <gtest/gtest.h>

#include <pty.h>
#include <unistd.h>
#include "event_loop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <filesystem>
#include <fstream>

#include "serial/qt_serial_port.h"
#include "temp_folder.h"

namespace korvel {
namespace {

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
        controller = -1;
    }
};

struct SerialPtyFixture : ::testing::Test {
    testing::TempFolder temp{"korvel-pty"};
    std::filesystem::path folder = temp.dir();
    PortMap mapPort(int number, const std::string& device) {
        std::ofstream(folder / "ports.ini") << "[Ports]\n" << number << "=" << device << "\n";
        return PortMap((folder / "ports.ini").string());
    }
};

TEST_F(SerialPtyFixture, MappedPortOpensWritesReadsAndNotifies) {
    Pty pty;
    ASSERT_FALSE(pty.path.empty());
    QtSerialPort port(mapPort(4, pty.path));
    ASSERT_FALSE(port.setCommPort(4));
    ASSERT_FALSE(port.setSettings("38400,n,8,1"));
    ASSERT_FALSE(port.setHandshaking(SerialPort::RtsCts));
    port.setDtrEnable(true);  // no modem lines on a pseudo-terminal: the port works without
    port.setRtsEnable(true);
    ASSERT_EQ(port.setPortOpen(true), std::nullopt);

    int notifications = 0;
    std::string received;
    port.onReceive = [&] {
        ++notifications;
        received += port.input();
    };
    ASSERT_FALSE(port.output("ANTENNA = ON\r\n"));
    std::string seen;
    QSocketNotifier readable(pty.controller, QSocketNotifier::Read);
    QObject::connect(&readable, &QSocketNotifier::activated, [&] {
        char buffer[64];
        ssize_t n = ::read(pty.controller, buffer, sizeof buffer);
        if (n > 0)
            seen.append(buffer, static_cast<std::size_t>(n));
    });
    EXPECT_TRUE(testing::processEventsUntil([&] { return seen.size() >= 14; }));
    EXPECT_EQ(seen, "ANTENNA = ON\r\n");
    readable.setEnabled(false);

    const std::string reply = "STATE = STANDBY\r\n";
    ASSERT_EQ(::write(pty.controller, reply.data(), reply.size()),
              static_cast<ssize_t>(reply.size()));
    EXPECT_TRUE(testing::processEventsUntil([&] { return received.size() >= reply.size(); }));
    EXPECT_EQ(received, reply);
    EXPECT_GE(notifications, 1);
    EXPECT_FALSE(port.setPortOpen(false));
}

TEST_F(SerialPtyFixture, OpenFailuresNameTheirCauseAndAVanishedDeviceClosesThePort) {
    QtSerialPort missing(mapPort(2, (folder / "no-such-tty").string()));
    ASSERT_FALSE(missing.setCommPort(2));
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

    QtSerialPort second(mapPort(1, pty.path));  // the same device, already held
    failure = second.setPortOpen(true);
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("in use"), std::string::npos) << *failure;

    int failures = 0;
    port.onFailure = [&](const std::string&) { ++failures; };
    ::close(pty.device);
    pty.device = -1;
    pty.closeController();
    EXPECT_TRUE(testing::processEventsUntil([&] { return !port.portOpen(); }));
    EXPECT_EQ(failures, 1);
}

}  // namespace
}  // namespace korvel

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
