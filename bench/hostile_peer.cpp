// A link peer with no manners, for the benchmarks: it serves one topic on the session bus as
// an outside program would (answering Request from the items it holds), and on its standard
// input it sends changes no well-behaved peer sends (linkpeer refuses them):
//   set ITEM VALUE             one change
//   big ITEM BYTES             one change whose value is BYTES digits "7"
//   flood ITEM COUNT RATE      COUNT changes at RATE a second, the values 7000 to 9999 in turn
// Each command prints "done" (the flood its count and time) when it has been sent.
//   hostile_peer APPLICATION|TOPIC [ITEM=VALUE ...]
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QMap>
#include <QSocketNotifier>
#include <cstdio>
#include <iostream>
#include <string>

#include "link/link_names.h"

namespace {

QString objectPath, interfaceName;
QMap<QString, QString> items;

class Topic : public QDBusVirtualObject {
  public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& bus) override {
        const QString item = message.arguments().value(0).toString();
        if (message.member() != QLatin1String("Request"))
            bus.send(message.createReply());
        else if (items.contains(item))
            bus.send(message.createReply(items[item]));
        else
            bus.send(message.createErrorReply(
                QString::fromUtf8(korvel::link::noSuchItemError.data(),
                                  qsizetype(korvel::link::noSuchItemError.size())),
                QStringLiteral("no such item")));
        return true;
    }
};

void change(const QString& item, const QString& value) {
    items[item] = value;
    auto signal =
        QDBusMessage::createSignal(objectPath, interfaceName, QStringLiteral("ItemChanged"));
    signal << item << value;
    QDBusConnection::sessionBus().send(signal);
}

void flood(const QString& item, long count, long rate) {
    QElapsedTimer clock;
    clock.start();
    for (long i = 0; i < count; ++i) {
        change(item, QString::number(7000 + i % 3000));
        // Evenly spread: wait (busily; the pace matters more than the core) for the next slot.
        while (clock.nsecsElapsed() < (i + 1) * 1'000'000'000LL / rate) {
        }
    }
    std::printf("flooded %ld in %lld ms\n", count, static_cast<long long>(clock.elapsed()));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const auto address = argc > 1 ? korvel::link::parseTopic(argv[1]) : std::nullopt;
    if (!address) {
        std::fprintf(stderr, "usage: hostile_peer APPLICATION|TOPIC [ITEM=VALUE ...]\n");
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        const QString assignment = QString::fromLocal8Bit(argv[i]);
        const auto equals = assignment.indexOf('=');
        items[assignment.left(equals)] = assignment.mid(equals + 1);
    }
    objectPath = QString::fromStdString(korvel::link::objectPath(address->topic));
    interfaceName = QString::fromUtf8(korvel::link::linkInterface.data(),
                                      qsizetype(korvel::link::linkInterface.size()));
    auto bus = QDBusConnection::sessionBus();
    Topic topic;
    if (!bus.registerVirtualObject(objectPath, &topic) ||
        !bus.registerService(QString::fromStdString(korvel::link::busName(address->application)))) {
        std::fprintf(stderr, "hostile_peer: cannot serve %s\n", argv[1]);
        return 1;
    }
    std::printf("serving %s\n", argv[1]);
    std::fflush(stdout);
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        std::string line;
        if (!std::getline(std::cin, line)) {
            input.setEnabled(false);
            return;
        }
        const QStringList words = QString::fromStdString(line).split(' ');
        const QString command = words.value(0), item = words.value(1);
        if (command == QLatin1String("set"))
            change(item, words.mid(2).join(' '));
        else if (command == QLatin1String("big"))
            change(item, QString(words.value(2).toLongLong(), '7'));
        else if (command == QLatin1String("flood") && words.value(3).toLong() > 0)
            flood(item, words.value(2).toLong(), words.value(3).toLong());
        std::printf("done\n");
        std::fflush(stdout);
    });
    return app.exec();
}
