// Ports mapped to host:port: the network backend against a serial server played by a
// QTcpServer on the loopback, in this process.
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <filesystem>
#include <fstream>
#include <memory>

#include "clock/manual_clock.h"
#include "event_loop.h"
#include "serial/qt_serial_port.h"
#include "serial/tcp_line.h"
#include "temp_folder.h"

namespace korvel {
namespace {

// The far end: a serial server that takes one connection at a time and keeps what it heard.
struct SerialServer {
    QTcpServer server;
    std::unique_ptr<QTcpSocket> client;
    std::string heard;
    int connections = 0;

    SerialServer() {
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            client.reset(server.nextPendingConnection());
            client->setParent(nullptr);
            ++connections;
            QObject::connect(client.get(), &QTcpSocket::readyRead, [this] {
                const QByteArray bytes = client->readAll();
                heard.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
            });
        });
    }
    bool listen(quint16 port = 0) { return server.listen(QHostAddress::LocalHost, port); }
    quint16 port() const { return server.serverPort(); }
    void send(const std::string& bytes) {
        client->write(bytes.data(), static_cast<qint64>(bytes.size()));
        client->flush();
    }
    // The server ends: the connection is closed and no new one is taken.
    void stop() {
        if (client)
            client->close();
        server.close();
    }
};

struct NetworkLineFixture : ::testing::Test {
    testing::TempFolder temp{"korvel-tcp"};
    std::string portsFile = (std::filesystem::path(temp.dir()) / "ports.ini").string();
    ManualClock clock;

    PortMap mapPort(int number, const std::string& line) {
        std::ofstream(portsFile) << "[Ports]\n" << number << "=" << line << "\n";
        return PortMap(portsFile);
    }
    static std::string loopback(quint16 port) { return "127.0.0.1:" + std::to_string(port); }
};

TEST_F(NetworkLineFixture, OpensAtOnceThenCarriesBytesBothWays) {
    SerialServer far;
    ASSERT_TRUE(far.listen());
    QtSerialPort port(mapPort(2, loopback(far.port())), nullptr, &clock);
    ASSERT_FALSE(port.setCommPort(2));
    EXPECT_TRUE(port.networkLine());
    // Speed, format, handshake and modem lines belong to the server: taken, and harmless.
    ASSERT_FALSE(port.setSettings("38400,n,8,1"));
    ASSERT_FALSE(port.setHandshaking(SerialPort::RtsCts));
    port.setDtrEnable(true);
    ASSERT_EQ(port.setPortOpen(true), std::nullopt);
    EXPECT_TRUE(port.portOpen());
    // Written while the connect is still under way: it goes out once the connection stands.
    ASSERT_FALSE(port.output("ANTENNA = ON\r\n"));

    std::string received;
    port.onReceive = [&] { received += port.input(); };
    std::string failure;
    port.onFailure = [&](const std::string& why) { failure = why; };
    ASSERT_TRUE(testing::processEventsUntil([&] { return far.heard == "ANTENNA = ON\r\n"; }))
        << far.heard;
    ASSERT_FALSE(port.output("STAT\r\n"));
    ASSERT_TRUE(testing::processEventsUntil([&] { return far.heard.size() == 20; }));
    EXPECT_EQ(far.heard, "ANTENNA = ON\r\nSTAT\r\n");

    const std::string reply = "STATE = STANDBY\r\n";
    far.send(reply);
    EXPECT_TRUE(testing::processEventsUntil([&] { return received.size() >= reply.size(); }));
    EXPECT_EQ(received, reply);
    ASSERT_FALSE(port.setSettings("9600,e,7,1"));  // on the open line too
    EXPECT_EQ(failure, "");

    // Closed by hand: the server sees the connection end, and nothing is reported.
    EXPECT_FALSE(port.setPortOpen(false));
    EXPECT_TRUE(testing::processEventsUntil(
        [&] { return far.client->state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(failure, "");
    EXPECT_EQ(far.connections, 1);
}

TEST_F(NetworkLineFixture, RefusedAndDroppedConnectionsAreLinesThatWentAway) {
    SerialServer far;
    ASSERT_TRUE(far.listen());
    const quint16 number = far.port();
    far.stop();  // nobody listens there now

    QtSerialPort port(mapPort(1, loopback(number)), nullptr, &clock);
    std::vector<std::string> failures;
    port.onFailure = [&](const std::string& why) { failures.push_back(why); };
    ASSERT_EQ(port.setPortOpen(true), std::nullopt);
    ASSERT_TRUE(testing::processEventsUntil([&] { return !failures.empty(); }));
    EXPECT_NE(failures[0].find("refused"), std::string::npos) << failures[0];
    EXPECT_NE(failures[0].find("Port 1 (127.0.0.1:"), std::string::npos) << failures[0];
    EXPECT_FALSE(port.portOpen());
    EXPECT_TRUE(port.waitingForDevice());

    // A server that drops the connection in the middle of a reply: the part that arrived is
    // read, then the loss is said once and the port is closed.
    SerialServer dropping;
    ASSERT_TRUE(dropping.listen());
    QtSerialPort second(mapPort(1, loopback(dropping.port())), nullptr, &clock);
    std::string received;
    second.onReceive = [&] { received += second.input(); };
    std::vector<std::string> lost;
    second.onFailure = [&](const std::string& why) { lost.push_back(why); };
    ASSERT_FALSE(second.setPortOpen(true));
    ASSERT_TRUE(testing::processEventsUntil([&] { return dropping.client != nullptr; }));
    dropping.send("FA000141");
    ASSERT_TRUE(testing::processEventsUntil([&] { return received == "FA000141"; }));
    dropping.client->close();
    ASSERT_TRUE(testing::processEventsUntil([&] { return !lost.empty(); }));
    EXPECT_NE(lost[0].find("closed by 127.0.0.1:"), std::string::npos) << lost[0];
    EXPECT_FALSE(second.portOpen());
    EXPECT_EQ(second.input(), "");
    EXPECT_TRUE(second.output("FA;")) << "a lost line takes no bytes";
    testing::processEventsUntil([] { return false; }, 100);
    EXPECT_EQ(lost.size(), 1u);
}

TEST_F(NetworkLineFixture, AConnectThatHangsEndsAtTheTimeoutAndStaysQuietAfter) {
    SerialServer far;
    ASSERT_TRUE(far.listen());
    TcpLine line(clock);
    std::string failure;
    int connected = 0;
    line.onFailed = [&](const std::string& why) { failure = why; };
    line.onConnected = [&] { ++connected; };
    line.connectTo({"127.0.0.1", far.port()});
    EXPECT_EQ(line.state(), TcpLine::State::Connecting);
    // No event has run, so the connect cannot have finished: the clock runs out first.
    clock.advance(TcpLine::connectTimeoutMs - 1);
    EXPECT_EQ(failure, "");
    clock.advance(1);
    EXPECT_NE(failure.find("no connection to 127.0.0.1:"), std::string::npos) << failure;
    EXPECT_NE(failure.find("within 5 s"), std::string::npos) << failure;
    EXPECT_EQ(line.state(), TcpLine::State::Closed);
    testing::processEventsUntil([] { return false; }, 100);
    EXPECT_EQ(connected, 0);
    EXPECT_TRUE(line.write("STAT\r\n"));
}

TEST_F(NetworkLineFixture, AMistypedLineIsRefusedAtTheOpenNamingTheForm) {
    QtSerialPort port(mapPort(3, "shack:20000x"), nullptr, &clock);
    ASSERT_FALSE(port.setCommPort(3));
    const Failure failure = port.setPortOpen(true);
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("Port 3 (shack:20000x)"), std::string::npos) << *failure;
    EXPECT_NE(failure->find("host:port"), std::string::npos) << *failure;
    EXPECT_FALSE(port.portOpen());
    EXPECT_FALSE(port.waitingForDevice());
}

// The shared watch of a port whose line went away also connects network lines again: each
// look from 1 s on tries a connect, the port opens on one that has stood until the next look
// and the program hears that the line is back; closing by hand leaves nothing to retry.
TEST_F(NetworkLineFixture, TheWatchConnectsAgainUntilTheServerIsBack) {
    auto far = std::make_unique<SerialServer>();
    ASSERT_TRUE(far->listen());
    const quint16 number = far->port();
    QtSerialPort port(mapPort(1, loopback(number)), nullptr, &clock);
    port.watchOn(&clock);
    int failures = 0, backs = 0;
    port.onFailure = [&](const std::string&) { ++failures; };
    port.onDeviceBack = [&] {
        ++backs;
        port.output("ANTENNA = ON\r\n");  // what the program does after an open
    };
    ASSERT_FALSE(port.setPortOpen(true));
    ASSERT_TRUE(testing::processEventsUntil([&] { return far->connections == 1; }));

    far->stop();  // the server at the far end ends
    ASSERT_TRUE(testing::processEventsUntil([&] { return failures == 1; }));
    EXPECT_FALSE(port.portOpen());
    ASSERT_TRUE(port.waitingForDevice());

    // The first look connects while nobody listens: refused, quietly.
    clock.advance(SerialPort::firstLookMs);
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, number);
    ASSERT_TRUE(testing::processEventsUntil(
        [&] { return probe.error() == QAbstractSocket::ConnectionRefusedError; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(backs, 0);
    EXPECT_TRUE(port.waitingForDevice());

    // The server is back: the next look connects, and the look after it, finding the
    // connection still there, opens the port on it.
    SerialServer back;
    ASSERT_TRUE(back.listen(number));
    clock.advance(SerialPort::firstLookMs + SerialPort::lookStepMs);
    ASSERT_TRUE(testing::processEventsUntil([&] { return back.connections == 1; }));
    EXPECT_EQ(backs, 0);
    ASSERT_TRUE(testing::processEventsUntil([&] {
        clock.advance(SerialPort::firstLookMs);
        return backs == 1;
    }));
    EXPECT_TRUE(port.portOpen());
    EXPECT_FALSE(port.waitingForDevice());
    ASSERT_TRUE(testing::processEventsUntil([&] { return back.heard == "ANTENNA = ON\r\n"; }));
    EXPECT_EQ(back.connections, 1);
    EXPECT_EQ(failures, 1);

    // Lost again and closed by hand: no look and no connect is left to come.
    back.stop();
    ASSERT_TRUE(testing::processEventsUntil([&] { return failures == 2; }));
    EXPECT_GE(clock.armedCount(), 1u);
    EXPECT_FALSE(port.setPortOpen(false));
    EXPECT_FALSE(port.waitingForDevice());
    EXPECT_EQ(clock.armedCount(), 0u);
    port.watchOn(nullptr);
}

// A connect that the system refuses on the spot (an address no socket may connect to, an
// interface that does not exist): the port must not stay open on a line that is gone, with
// nothing watching it; the loss is said as for a refused connection and the watch takes over.
TEST_F(NetworkLineFixture, AConnectRefusedOnTheSpotIsALineThatWentAway) {
    for (const char* line : {"255.255.255.255:4000", "[fe80::1%nosuchif0]:4000"}) {
        SCOPED_TRACE(line);
        QtSerialPort port(mapPort(1, line), nullptr, &clock);
        port.watchOn(&clock);
        std::vector<std::string> failures;
        port.onFailure = [&](const std::string& why) { failures.push_back(why); };
        const Failure opened = port.setPortOpen(true);
        ASSERT_TRUE(testing::processEventsUntil(
            [&] { return opened.has_value() || !failures.empty(); }, 2000));
        EXPECT_FALSE(port.portOpen());
        if (!opened) {
            EXPECT_TRUE(port.waitingForDevice());
            EXPECT_NE(failures[0].find("Port 1 ("), std::string::npos) << failures[0];
        }
        port.watchOn(nullptr);
    }
}

// A serial server serves one client at a time: a connection the watch has made must not
// outlive the watch. Closing the port by hand, or moving it to another number, while the
// watch holds a connection lets the server go.
TEST_F(NetworkLineFixture, EndingTheWatchLetsItsConnectionGo) {
    for (const bool byHand : {true, false}) {
        SCOPED_TRACE(byHand ? "closed by hand" : "moved to another number");
        SerialServer far;
        ASSERT_TRUE(far.listen());
        QtSerialPort port(mapPort(1, loopback(far.port())), nullptr, &clock);
        port.watchOn(&clock);
        int failures = 0;
        port.onFailure = [&](const std::string&) { ++failures; };
        ASSERT_FALSE(port.setPortOpen(true));
        ASSERT_TRUE(testing::processEventsUntil([&] { return far.connections == 1; }));
        far.client->close();  // the line drops; the server takes the next connection
        ASSERT_TRUE(testing::processEventsUntil([&] { return failures == 1; }));
        clock.advance(SerialPort::firstLookMs);  // the watch connects again
        ASSERT_TRUE(testing::processEventsUntil([&] {
            return far.connections == 2 && far.client->state() == QAbstractSocket::ConnectedState;
        }));
        ASSERT_TRUE(port.waitingForDevice());
        if (byHand)
            EXPECT_FALSE(port.setPortOpen(false));
        else
            EXPECT_FALSE(port.setCommPort(2));
        EXPECT_TRUE(testing::processEventsUntil(
            [&] { return far.client->state() == QAbstractSocket::UnconnectedState; }, 2000))
            << "the connection outlived the watch";
        port.watchOn(nullptr);
    }
}

}  // namespace
}  // namespace korvel
