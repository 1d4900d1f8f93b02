/*
 * Counts holds in a process-wide table keyed by connection name and bus name, so several users of
 * one connection share a name. Only the first acquire registers the name, and only the last
 * release gives it up.
 */
#include "link/bus_names.h"

#include <QDBusConnectionInterface>
#include <map>

namespace korvel::link {

namespace {
std::map<std::pair<QString, QString>, int>& holds() {
    static std::map<std::pair<QString, QString>, int> table;
    return table;
}
}  // namespace

bool BusNames::acquire(QDBusConnection connection, const QString& name) {
    // operator[] inserts a zero count for a new pair; each failing path below erases that entry
    // again.
    auto& count = holds()[{connection.name(), name}];
    if (count > 0) {
        ++count;
        return true;
    }
    QDBusConnectionInterface* bus = connection.interface();
    if (!connection.isConnected() || !bus) {
        holds().erase({connection.name(), name});
        return false;
    }
    // The request is not queued behind a current owner, and a later requester cannot take the name
    // over.
    const auto reply = bus->registerService(name, QDBusConnectionInterface::DontQueueService,
                                            QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered) {
        holds().erase({connection.name(), name});
        return false;
    }
    count = 1;
    return true;
}

void BusNames::release(QDBusConnection connection, const QString& name) {
    auto it = holds().find({connection.name(), name});
    if (it == holds().end())
        return;
    if (--it->second > 0)
        return;
    holds().erase(it);
    if (QDBusConnectionInterface* bus = connection.interface())
        bus->unregisterService(name);
}

}  // namespace korvel::link
