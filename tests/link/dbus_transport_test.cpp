// The link on a private session bus: the contract a published topic answers (names, error
// names, signals) and the client's guard against texts no item carries. Another program is
// played by a second connection; a source that answers a client's blocking call runs in a
// worker thread.
#include <gtest/gtest.h>

#include "event_loop.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <optional>
#include <string>
#include <vector>

#include "link/dbus_transport.h"
#include "link/source.h"

namespace korvel::link {
namespace {

// A topic of an outside program that answers whatever it is told to.
class FarTopic : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "korvel.Link1")
  public:
    QString answer;
  public slots:
    QString Request(const QString&) { return answer; }
  signals:
    void ItemChanged(const QString& item, const QString& value);
};

// A topic of a program that owns its name and never answers (stuck in a dialog, say).
class HungTopic : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "korvel.Link1")
  public slots:
    QString Request(const QString&) {
        setDelayedReply(true);
        return {};
    }
};

class LinkBusTest : public ::testing::Test {
  protected:
    QDBusConnection server = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "server");
    QDBusConnection caller = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "caller");

    void SetUp() override {
        ASSERT_TRUE(server.isConnected());
        ASSERT_TRUE(caller.isConnected());
    }
    // A call from the other program, answered by this thread's event loop.
    QDBusMessage call(const QString& method, const QList<QVariant>& arguments) {
        auto message =
            QDBusMessage::createMethodCall("korvel.link.Dovrel1", "/Talk", "korvel.Link1", method);
        message.setArguments(arguments);
        QDBusPendingCall pending = caller.asyncCall(message, 5000);
        testing::processEventsUntil([&] { return pending.isFinished(); });
        return pending.reply();
    }
};

TEST_F(LinkBusTest, APublishedTopicAnswersAsTheContractSays) {
    DBusTransport transport(server);
    ItemLabel lbl6("lbl6"), lbl7("lbl7");
    lbl6.setCaption("14025");
    lbl7.setCaption("Label7");
    Source source(transport, "Dovrel1", "Talk");
    source.addItem(lbl6);
    source.addItem(lbl7, true);
    std::vector<std::string> executed;
    source.onExecute = [&](const std::string& command) { executed.push_back(command); };
    ASSERT_FALSE(source.start());

    // Another program follows the topic.
    DBusTransport follower(caller);
    std::vector<std::string> changes;
    Transport::Subscriber subscriber;
    subscriber.onItemChanged = [&](const std::string& item, const std::string& text) {
        changes.push_back(item + "=" + text);
    };
    ASSERT_NE(follower.subscribe({"Dovrel1", "Talk"}, subscriber), 0u);
    // A follower of one item gets that item's changes only (the bus filters the others).
    std::vector<std::string> lbl6Changes;
    Transport::Subscriber lbl6Subscriber;
    lbl6Subscriber.item = "lbl6";
    lbl6Subscriber.onItemChanged = [&](const std::string& item, const std::string& text) {
        lbl6Changes.push_back(item + "=" + text);
    };
    ASSERT_NE(follower.subscribe({"Dovrel1", "Talk"}, lbl6Subscriber), 0u);

    auto request = call("Request", {QString("lbl6")});
    ASSERT_EQ(request.type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(request.arguments().value(0).toString(), "14025");
    EXPECT_EQ(call("Request", {QString("lbl8")}).errorName(), "korvel.Link1.Error.NoSuchItem");
    EXPECT_EQ(call("Poke", {QString("lbl6"), QString("1")}).errorName(),
              "korvel.Link1.Error.NoSuchItem");
    EXPECT_EQ(call("Execute", {QString("whatever")}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(executed, (std::vector<std::string>{"whatever"}));

    EXPECT_EQ(call("Poke", {QString("lbl7"), QString("14025")}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(lbl7.text(), "14025");
    lbl6.setCaption("14025");  // unchanged: not announced
    lbl6.setCaption("7050");
    testing::processEventsUntil([&] { return changes.size() >= 2; });
    EXPECT_EQ(changes, (std::vector<std::string>{"lbl7=14025", "lbl6=7050"}));
    EXPECT_EQ(lbl6Changes, (std::vector<std::string>{"lbl6=7050"}));
    // A text far beyond any item is refused and changes nothing.
    EXPECT_EQ(call("Poke", {QString("lbl7"), QString(maxTextLength + 1, QChar('1'))}).errorName(),
              "org.freedesktop.DBus.Error.InvalidArgs");
    EXPECT_TRUE(lbl7.text() == "14025") << lbl7.text().size() << " characters";
    EXPECT_EQ(call("Poke", {QString("lbl7"), QString(maxTextLength, QChar('2'))}).type(),
              QDBusMessage::ReplyMessage);
    EXPECT_EQ(lbl7.text().size(), std::size_t(maxTextLength));

    // Withdrawn from inside its own poke: the call still gets its answer, later calls fail.
    source.onPoke = [&](const std::string&) { source.stop(); };
    EXPECT_EQ(call("Poke", {QString("lbl7"), QString("7050")}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(call("Request", {QString("lbl7")}).type(), QDBusMessage::ErrorMessage);
}

TEST_F(LinkBusTest, TextsLongerThanAnyItemAreNotTakenFromASource) {
    QThread worker;
    worker.start();
    FarTopic far;
    far.moveToThread(&worker);
    ASSERT_TRUE(server.registerObject(
        "/Talk", &far, QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
    ASSERT_TRUE(server.interface()->registerService("korvel.link.Far").isValid());

    DBusTransport transport(caller);
    const Address address{"Far", "Talk"};
    std::string value;
    far.answer = "14025";
    ASSERT_FALSE(transport.request(address, "lbl6", value));
    EXPECT_EQ(value, "14025");
    far.answer = QString(maxTextLength + 1, QChar('1'));
    auto failure = transport.request(address, "lbl6", value);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind, ErrorKind::Transport);

    std::vector<std::string> changes;
    Transport::Subscriber subscriber;
    subscriber.onItemChanged = [&](const std::string& item, const std::string& text) {
        changes.push_back(item + "=" + text.substr(0, 10));
    };
    const auto id = transport.subscribe(address, subscriber);
    ASSERT_NE(id, 0u);
    // Let the bus take the subscription before the source speaks.
    caller.interface()->serviceOwner("korvel.link.Far");
    emit far.ItemChanged("lbl6", QString(maxTextLength + 1, QChar('1')));
    emit far.ItemChanged("lbl6", "7050");
    testing::processEventsUntil([&] { return !changes.empty(); });
    EXPECT_EQ(changes, (std::vector<std::string>{"lbl6=7050"}));
    transport.unsubscribe(id);

    server.unregisterObject("/Talk");
    worker.quit();
    worker.wait();
}

TEST_F(LinkBusTest, ASourceThatDoesNotAnswerCostsARequestItsTimeoutAndACommandNothing) {
    // The source runs on this thread, which does not serve it while a call blocks: a source
    // that is registered but hung.
    DBusTransport serving(server);
    Source talk(serving, "Dovrel", "Talk");
    ItemLabel lbl5("lbl5");
    lbl5.setCaption("5");
    talk.addItem(lbl5);
    talk.onExecute = [&](const std::string& command) {
        lbl5.setCaption(command == "11" ? "7" : "5");
    };
    ASSERT_FALSE(talk.start());
    const Address address{"Dovrel", "Talk"};

    DBusTransport awaited(caller, 200);
    auto failure = awaited.execute(address, "11");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind, ErrorKind::Transport);

    DBusTransport korvel(caller, 200, DBusTransport::Commands::SentWithoutWaiting);
    std::string value;
    failure = korvel.request(address, "lbl5", value);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind, ErrorKind::Transport);
    EXPECT_FALSE(korvel.execute(address, "10"));
    EXPECT_FALSE(korvel.execute(address, "11"));
    // Once the source runs again it takes the commands in order.
    lbl5.setCaption("0");
    testing::processEventsUntil([&] { return lbl5.caption() == "7"; });
    EXPECT_EQ(lbl5.caption(), "7");
    // A command to nobody is not awaited either: it cannot fail later where nobody listens.
    EXPECT_FALSE(korvel.execute({"Nobody", "Talk"}, "11"));
}

TEST_F(LinkBusTest, AWatchedApplicationIsReportedEachTimeItAppears) {
    DBusTransport korvel(caller);
    int appeared = 0;
    const auto id = korvel.watchApplication("Wexford", [&] { ++appeared; });
    ASSERT_NE(id, 0u);
    caller.interface()->serviceOwner("korvel.link.Wexford");  // the bus has the watch
    for (int round = 1; round <= 2; ++round) {
        DBusTransport wexford(server);
        Source talk1(wexford, "Wexford", "Talk1");
        ASSERT_FALSE(talk1.start());
        testing::processEventsUntil([&] { return appeared == round; });
        EXPECT_EQ(appeared, round);
    }
    korvel.unwatch(id);
    DBusTransport wexford(server);
    Source talk1(wexford, "Wexford", "Talk1");
    ASSERT_FALSE(talk1.start());
    caller.interface()->serviceOwner("korvel.link.Wexford");
    QCoreApplication::processEvents();
    EXPECT_EQ(appeared, 2);
}

TEST_F(LinkBusTest, AFloodOfChangesSendsTheNewestValuesWithoutPilingUp) {
    DBusTransport serving(server);
    Source talk(serving, "Dovrel", "Talk");
    ItemLabel lbl1("lbl1"), lbl6("lbl6");
    talk.addItem(lbl1);
    talk.addItem(lbl6);
    ASSERT_FALSE(talk.start());

    DBusTransport korvel(caller);
    std::vector<std::string> seen;
    Transport::Subscriber subscriber;
    subscriber.onItemChanged = [&](const std::string& item, const std::string& value) {
        seen.push_back(item + "=" + value);
    };
    const auto id = korvel.subscribe({"Dovrel", "Talk"}, subscriber);
    ASSERT_NE(id, 0u);
    caller.interface()->serviceOwner("korvel.link.Dovrel");

    for (int i = 1; i <= 100000; ++i) {
        lbl1.setCaption(std::to_string(i));
        lbl6.setCaption(std::to_string(i));
    }
    testing::processEventsUntil([&] { return !seen.empty() && seen.back() == "lbl6=100000"; });
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), "lbl6=100000");
    EXPECT_EQ(seen[seen.size() - 2], "lbl1=100000");
    EXPECT_LE(seen.size(), 200u);

    // A change after the flood arrives on its own.
    seen.clear();
    lbl6.setCaption("14195");
    testing::processEventsUntil([&] { return !seen.empty(); });
    EXPECT_EQ(seen, (std::vector<std::string>{"lbl6=14195"}));
    korvel.unsubscribe(id);
}

TEST_F(LinkBusTest, ErrorsNameAnOverlongItemShortAndSizesCountBytes) {
    DBusTransport transport(server);
    ItemLabel lbl7("lbl7");
    Source source(transport, "Dovrel1", "Talk");
    source.addItem(lbl7, true);
    ASSERT_FALSE(source.start());

    const QString huge(1000000, QChar('x'));
    const QDBusMessage refused = call("Request", {huge});
    ASSERT_EQ(refused.type(), QDBusMessage::ErrorMessage);
    EXPECT_LT(refused.errorMessage().size(), 200);

    // 16384 four-byte characters are 65536 bytes: taken; one more is refused.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x93\xBB");
    EXPECT_EQ(call("Poke", {QString("lbl7"), emoji.repeated(16384)}).type(),
              QDBusMessage::ReplyMessage);
    EXPECT_EQ(lbl7.text().size(), 65536u);
    EXPECT_EQ(call("Poke", {QString("lbl7"), emoji.repeated(16385)}).type(),
              QDBusMessage::ErrorMessage);
}

// A request made without waiting returns at once; the program's timers run while the peer
// is silent, and the answer that finally comes is the timeout. A cancelled call answers never.
TEST_F(LinkBusTest, AHungPeerDelaysNoTimerAndCostsATimeout) {
    HungTopic hung;
    ASSERT_TRUE(server.registerService("korvel.link.HRD_5FRADIO_5F000"));
    ASSERT_TRUE(server.registerObject("/HRD_5FCAT", &hung, QDBusConnection::ExportAllSlots));
    DBusTransport korvel(caller, 300);
    const Address address{"HRD_RADIO_000", "HRD_CAT"};

    std::optional<Failure> answer;
    korvel.requestLater(address, "HRD_FREQUENCY",
                        [&](const Failure& failure, const std::string&) { answer = failure; });
    EXPECT_FALSE(answer.has_value());
    bool ticked = false;
    QTimer::singleShot(0, [&] { ticked = true; });
    testing::processEventsUntil([&] { return ticked || answer.has_value(); });
    EXPECT_TRUE(ticked);
    EXPECT_FALSE(answer.has_value());

    bool cancelledAnswered = false;
    const auto cancelled =
        korvel.requestLater(address, "HRD_FREQUENCY",
                            [&](const Failure&, const std::string&) { cancelledAnswered = true; });
    korvel.cancel(cancelled);
    ASSERT_TRUE(testing::processEventsUntil([&] { return answer.has_value(); }));
    ASSERT_TRUE(answer->has_value());
    EXPECT_EQ((*answer)->kind, ErrorKind::Transport);
    // The cancelled call's timeout has passed as well by now.
    QElapsedTimer extra;
    extra.start();
    testing::processEventsUntil([&] { return extra.elapsed() > 400; }, 1000);
    EXPECT_FALSE(cancelledAnswered);
    server.unregisterObject("/HRD_5FCAT");
    server.unregisterService("korvel.link.HRD_5FRADIO_5F000");
}

}  // namespace
}  // namespace korvel::link

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "dbus_transport_test.moc"
