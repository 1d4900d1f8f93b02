/*
 * Implements the transport over QtDBus. Each published topic, follower and watcher is a detail
 * object held in a map, keyed by address or by an id from the one counter. Removing one detaches
 * it and defers its deletion, so removal may come from inside its own callback. Every client call
 * is a method call on busName(application), objectPath(topic) and linkInterface, with auto-start
 * off. request, execute and poke go through call (blocking up to the timeout) or send;
 * requestLater uses a pending call whose watcher stays in pending_ until it finishes or is
 * cancelled.
 */
#include "link/dbus_transport.h"

#include <QDBusMessage>

#include "link/bus_names.h"
#include "link/dbus_objects.h"

namespace korvel::link {

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}
// The view overload passes the length explicitly because a string_view need not end in a NUL.
QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Maps a failed reply by its error name: the link's own NoSuchItem error becomes NoSuchItem, the
// standard errors for an unknown or ownerless name, object, method or interface become NoSource,
// and anything else, such as a timeout, becomes Transport carrying the bus's message.
Error translate(const QDBusMessage& reply, const Address& address, const std::string& item) {
    const QString name = reply.errorName();
    if (name == qs(noSuchItemError))
        return {ErrorKind::NoSuchItem, address.text() + " does not offer the item " + item};
    if (name == QDBusError::errorString(QDBusError::ServiceUnknown) ||
        name == QStringLiteral("org.freedesktop.DBus.Error.NameHasNoOwner") ||
        name == QDBusError::errorString(QDBusError::UnknownObject) ||
        name == QDBusError::errorString(QDBusError::UnknownMethod) ||
        name == QDBusError::errorString(QDBusError::UnknownInterface))
        return {ErrorKind::NoSource, "No program answers as " + address.text()};
    return {ErrorKind::Transport,
            "The link to " + address.text() + " failed: " + reply.errorMessage().toStdString()};
}

}  // namespace

DBusTransport::DBusTransport(QDBusConnection connection, int callTimeoutMs, Commands commands)
    : connection_(std::move(connection)), callTimeoutMs_(callTimeoutMs), commands_(commands) {}

DBusTransport::~DBusTransport() {
    // Deleting the watchers outright drops their answers; none of the pending Answer callbacks
    // runs.
    for (auto& [id, watcher] : pending_)
        delete watcher;
    pending_.clear();
    // The addresses are copied first because withdraw erases from topics_, which the loop would
    // still be iterating.
    std::vector<Address> published;
    for (const auto& [key, object] : topics_)
        published.push_back({key.first, key.second});
    for (const auto& address : published)
        withdraw(address);
    // Followers and watchers are detached before their maps destroy them.
    for (auto& [id, follower] : followers_)
        follower->detach();
    followers_.clear();
    for (auto& [id, watcher] : watchers_)
        watcher->detach();
    watchers_.clear();
}

bool DBusTransport::connected() const {
    return connection_.isConnected();
}

Failure DBusTransport::publish(const Address& address, TopicHandler& handler) {
    const auto key = std::make_pair(address.application, address.topic);
    // Publishing an address twice succeeds without registering again, and the first handler stays
    // in charge.
    if (topics_.count(key))
        return std::nullopt;
    const QString name = qs(busName(address.application));
    if (!connection_.isConnected())
        return Error{ErrorKind::Transport, "There is no session bus to serve " + address.text()};
    // The name is acquired before any object is made; a false result is reported as NameTaken.
    if (!BusNames::acquire(connection_, name))
        return Error{ErrorKind::NameTaken, "Another program already serves " + address.application};
    auto object = std::make_unique<detail::TopicObject>(handler);
    if (!connection_.registerObject(
            qs(objectPath(address.topic)), object.get(),
            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals)) {
        // Releases the name acquired above, so a failed registration leaves no name held.
        BusNames::release(connection_, name);
        return Error{ErrorKind::Transport, "The topic " + address.text() + " cannot be served"};
    }
    topics_[key] = std::move(object);
    return std::nullopt;
}

void DBusTransport::withdraw(const Address& address) {
    auto it = topics_.find({address.application, address.topic});
    if (it == topics_.end())
        return;
    // The object is unregistered and the name released first, so no new call reaches the object
    // being retired.
    connection_.unregisterObject(qs(objectPath(address.topic)));
    BusNames::release(connection_, qs(busName(address.application)));
    // The withdrawal may come from inside one of the object's own calls.
    it->second->detach();
    // release() hands the object from the unique_ptr to Qt's deferred deletion, so erasing the map
    // entry does not destroy it while one of its own slots may still be running.
    it->second.release()->deleteLater();
    topics_.erase(it);
}

void DBusTransport::announce(const Address& address, const std::string& item,
                             const std::string& value) {
    auto it = topics_.find({address.application, address.topic});
    if (it != topics_.end())
        it->second->announce(qs(item), qs(value));
}

Failure DBusTransport::call(const Address& address, const char* method,
                            const QList<QVariant>& arguments, QString* answer) {
    auto message = QDBusMessage::createMethodCall(qs(busName(address.application)),
                                                  qs(objectPath(address.topic)), qs(linkInterface),
                                                  QString::fromLatin1(method));
    message.setArguments(arguments);
    // With auto-start off the bus launches no program for an unowned name; the call comes back as
    // an error reply that translate maps to NoSource.
    message.setAutoStartService(false);
    // Blocks this thread for at most callTimeoutMs_; a timeout arrives as an error reply and
    // becomes a Transport failure.
    const QDBusMessage reply = connection_.call(message, QDBus::Block, callTimeoutMs_);
    // The item as the error names it, cut short.
    const std::string item =
        arguments.isEmpty() ? std::string() : arguments.front().toString().left(40).toStdString();
    // Any reply other than a ReplyMessage is an error, and it names the first argument's start:
    // left(40) counts UTF-16 units, and for Execute that argument is the command.
    if (reply.type() != QDBusMessage::ReplyMessage)
        return translate(reply, address, item);
    // answer is null for execute and poke, which read no text. Request needs a first reply
    // argument and refuses one over maxTextLength UTF-8 bytes: 65536 bytes pass, 65537 fail.
    if (answer) {
        if (reply.arguments().isEmpty())
            return Error{ErrorKind::Transport, "Empty answer from " + address.text()};
        *answer = reply.arguments().front().toString();
        if (detail::textBytes(*answer) > maxTextLength)
            return Error{ErrorKind::Transport, "The answer of " + address.text() +
                                                   " is longer than " +
                                                   std::to_string(maxTextLength) + " bytes"};
    }
    return std::nullopt;
}

Failure DBusTransport::send(const Address& address, const char* method,
                            const QList<QVariant>& arguments) {
    auto message = QDBusMessage::createMethodCall(qs(busName(address.application)),
                                                  qs(objectPath(address.topic)), qs(linkInterface),
                                                  QString::fromLatin1(method));
    message.setArguments(arguments);
    message.setAutoStartService(false);
    // send only queues the message, so false here means the bus itself could not take it; the
    // peer's reply or error is never read.
    if (!connection_.send(message))
        return Error{ErrorKind::Transport,
                     "The link to " + address.text() + " failed: the message could not be sent"};
    return std::nullopt;
}

Failure DBusTransport::request(const Address& address, const std::string& item,
                               std::string& value) {
    QString answer;
    // On failure value is left as it was.
    if (auto failure = call(address, "Request", {qs(item)}, &answer))
        return failure;
    value = answer.toStdString();
    return std::nullopt;
}

namespace {
// The text of a Request's answer, or why there is none.
Failure takeAnswer(const QDBusMessage& reply, const Address& address, const std::string& item,
                   std::string& value) {
    if (reply.type() != QDBusMessage::ReplyMessage)
        return translate(reply, address, item.substr(0, 40));
    if (reply.arguments().isEmpty())
        return Error{ErrorKind::Transport, "Empty answer from " + address.text()};
    const QString answer = reply.arguments().front().toString();
    if (detail::textBytes(answer) > maxTextLength)
        return Error{ErrorKind::Transport, "The answer of " + address.text() + " is longer than " +
                                               std::to_string(maxTextLength) + " bytes"};
    value = answer.toStdString();
    return std::nullopt;
}
}  // namespace

Transport::CallId DBusTransport::requestLater(const Address& address, const std::string& item,
                                              Answer answer) {
    auto message = QDBusMessage::createMethodCall(qs(busName(address.application)),
                                                  qs(objectPath(address.topic)), qs(linkInterface),
                                                  QStringLiteral("Request"));
    message.setArguments({qs(item)});
    message.setAutoStartService(false);
    // Ids come from the counter shared with subscriptions and watches, which starts at 1, so 0
    // stays free to mean failure.
    const CallId id = nextId_++;
    auto* watcher =
        new QDBusPendingCallWatcher(connection_.asyncCall(message, callTimeoutMs_), nullptr);
    pending_[id] = watcher;
    // The watcher is also the connection's context, so deleting it drops the connection along with
    // the lambda that captures this.
    QObject::connect(
        watcher, &QDBusPendingCallWatcher::finished, watcher,
        [this, id, address, item, answer = std::move(answer)](QDBusPendingCallWatcher* finished) {
            auto it = pending_.find(id);
            // A missing id means cancel already removed the call, so no answer is given.
            if (it == pending_.end())
                return;
            pending_.erase(it);
            // deleteLater rather than delete, because this runs inside the watcher's own finished
            // signal.
            finished->deleteLater();
            std::string value;
            const Failure failure = takeAnswer(finished->reply(), address, item, value);
            // The entry is erased before answer runs, so cancelling this id from inside the answer
            // is ignored.
            answer(failure, value);
        });
    return id;
}

void DBusTransport::cancel(CallId id) {
    auto it = pending_.find(id);
    if (it == pending_.end())
        return;
    // Cancelling may come from inside another call's answer: the watcher goes later.
    it->second->disconnect();
    it->second->deleteLater();
    pending_.erase(it);
}

Failure DBusTransport::execute(const Address& address, const std::string& command) {
    // SentWithoutWaiting reports only a bus failure; otherwise call waits as request does and
    // reports the source's error, with a null answer since Execute returns no text.
    if (commands_ == Commands::SentWithoutWaiting)
        return send(address, "Execute", {qs(command)});
    return call(address, "Execute", {qs(command)}, nullptr);
}

Failure DBusTransport::poke(const Address& address, const std::string& item,
                            const std::string& value) {
    if (commands_ == Commands::SentWithoutWaiting)
        return send(address, "Poke", {qs(item), qs(value)});
    return call(address, "Poke", {qs(item), qs(value)}, nullptr);
}

Transport::SubscriptionId DBusTransport::subscribe(const Address& address, Subscriber subscriber) {
    const QString service = qs(busName(address.application));
    // Only the followed item's changes: the bus daemon drops the others before they reach us.
    const QStringList match =
        subscriber.item.empty() ? QStringList() : QStringList{qs(subscriber.item)};
    // Read before subscriber is moved into the follower.
    const bool changesWanted = bool(subscriber.onItemChanged);
    auto follower = std::make_unique<detail::Follower>(std::move(subscriber), service, connection_);
    // Without onItemChanged no signal is connected and the follower only watches the name. If
    // connecting fails, 0 is returned and the follower is destroyed here.
    if (changesWanted &&
        !connection_.connect(service, qs(objectPath(address.topic)), qs(linkInterface),
                             QStringLiteral("ItemChanged"), match, QString(), follower.get(),
                             SLOT(itemChanged(QString, QString))))
        return 0;
    const auto id = nextId_++;
    followers_[id] = std::move(follower);
    return id;
}

void DBusTransport::unsubscribe(SubscriptionId id) {
    auto it = followers_.find(id);
    if (it == followers_.end())
        return;
    // Unsubscribing may come from inside the follower's own notification.
    it->second->detach();
    it->second.release()->deleteLater();
    followers_.erase(it);
}

Transport::WatchId DBusTransport::watchApplication(const std::string& application,
                                                   std::function<void()> onAppeared) {
    // Without a bus no watcher is made, and 0 reports that watching is impossible.
    if (!connection_.isConnected())
        return 0;
    const auto id = nextId_++;
    watchers_[id] = std::make_unique<detail::Watcher>(std::move(onAppeared),
                                                      qs(busName(application)), connection_);
    return id;
}

void DBusTransport::unwatch(WatchId id) {
    auto it = watchers_.find(id);
    if (it == watchers_.end())
        return;
    // Unwatching may come from inside the watcher's own notification.
    it->second->detach();
    it->second.release()->deleteLater();
    watchers_.erase(it);
}

}  // namespace korvel::link
