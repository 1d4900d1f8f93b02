// The title service on a private session bus: Close answers at once and runs the program's
// close handler from the event loop, never after the service gave its name up.
#include <gtest/gtest.h>

#include "event_loop.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QElapsedTimer>
#include <memory>

#include "desktop/dbus_title_service.h"

namespace korvel::desktop {
namespace {

class TitleServiceBusTest : public ::testing::Test {
  protected:
    QDBusConnection server = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "server");
    QDBusConnection caller = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "caller");

    void SetUp() override {
        ASSERT_TRUE(server.isConnected());
        ASSERT_TRUE(caller.isConnected());
    }
    // Sends Close to the title and waits for its answer; true when it succeeded.
    bool close(const QString& busName) {
        auto message = QDBusMessage::createMethodCall(busName, "/", "korvel.App1", "Close");
        QDBusPendingCall pending = caller.asyncCall(message, 5000);
        testing::processEventsUntil([&] { return pending.isFinished(); });
        return pending.isFinished() && !pending.isError();
    }
};

TEST_F(TitleServiceBusTest, ACloseRunsTheHandlerOnceFromTheEventLoop) {
    DBusTitleService service(server);
    ASSERT_TRUE(service.claim("Dovrel1"));
    int closes = 0;
    service.onClose = [&] { ++closes; };
    ASSERT_TRUE(close("korvel.link.Dovrel1"));
    testing::processEventsUntil([&] { return closes > 0; });
    EXPECT_EQ(closes, 1);

    // A second program cannot take the title.
    DBusTitleService second(caller);
    EXPECT_FALSE(second.claim("Dovrel1"));
}

// Close calls the program makes to its own title are answered on the spot, so these tests know
// that the handlers are queued and have not run yet.
QDBusMessage closeMessage() {
    return QDBusMessage::createMethodCall("korvel.link.Dovrel1", "/", "korvel.App1", "Close");
}

TEST_F(TitleServiceBusTest, AnAnsweredCloseDoesNotReachAServiceThatIsGone) {
    // Two Close calls are answered; the first one's handler ends the program, which destroys
    // the service. The second must run nothing.
    auto service = std::make_unique<DBusTitleService>(server);
    ASSERT_TRUE(service->claim("Dovrel1"));
    int closes = 0;
    service->onClose = [&] {
        ++closes;
        service.reset();
    };
    ASSERT_EQ(server.call(closeMessage()).type(), QDBusMessage::ReplyMessage);
    ASSERT_EQ(server.call(closeMessage()).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(closes, 0);
    testing::processEventsUntil([&] { return closes > 0; });
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(service);
}

TEST_F(TitleServiceBusTest, ACloseAnsweredBeforeTheNameIsGivenUpRunsNothing) {
    DBusTitleService service(server);
    ASSERT_TRUE(service.claim("Dovrel1"));
    int closes = 0;
    service.onClose = [&] { ++closes; };
    ASSERT_EQ(server.call(closeMessage()).type(), QDBusMessage::ReplyMessage);
    service.release();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(closes, 0);
}

}  // namespace
}  // namespace korvel::desktop

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
