/*
 * Claims a per-kind bus name and exports an InstanceObject on it. When the name is taken, it asks
 * the owner to raise its window and, if no normal reply comes, waits for the name to come free and
 * claims it again. claimTitle reuses the same wait for a title's bus name through a TitleService.
 * release and the destructor unexport the object and give the name up.
 */
#include "desktop/single_instance.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "desktop/instance_object.h"
#include "desktop/title_service.h"
#include "link/bus_names.h"
#include "link/link_names.h"

namespace korvel::desktop {

namespace {

const QString objectPath = QStringLiteral("/_instance");
// A running program answers at once; one that does not answer within this is ending or hung.
constexpr int raiseAnswerMs = 1000;
constexpr int lookSpacingMs = 100;

QString instanceName(const std::string& kind) {
    return QStringLiteral("korvel.instance.") + QString::fromStdString(link::escapeName(kind));
}

}  // namespace

SingleInstance::SingleInstance(QDBusConnection connection, int waitMs)
    : connection_(std::move(connection)), waitMs_(waitMs) {}

SingleInstance::~SingleInstance() {
    release();
}

bool SingleInstance::claim(const std::string& kind) {
    // A second claim first gives up any name held before.
    release();
    if (!connection_.isConnected() || !connection_.interface())
        return true;
    const QString name = instanceName(kind);
    if (!link::BusNames::acquire(connection_, name)) {
        // A program that answers runs; one that does not is ending: its name comes free.
        if (askToRaise(name) || !waitUntilFree(name) || !link::BusNames::acquire(connection_, name))
            return false;
    }
    object_ = std::make_unique<detail::InstanceObject>(
        [this] {
            if (onRaise)
                onRaise();
        },
        [this] { return ending && ending(); });
    if (!connection_.registerObject(objectPath, object_.get(), QDBusConnection::ExportAllSlots)) {
        // The name alone still keeps a second program out; it only cannot raise this window.
        object_.reset();
    }
    name_ = name;
    return true;
}

void SingleInstance::release() {
    if (name_.isEmpty())
        return;
    if (object_) {
        connection_.unregisterObject(objectPath);
        // Detached before deletion: a Raise that has already been answered stays queued in the
        // event loop and must then run nothing.
        object_->detach();
        object_.release()->deleteLater();
    }
    link::BusNames::release(connection_, name_);
    name_.clear();
}

bool SingleInstance::claimTitle(TitleService& titles, const std::string& title) {
    if (titles.claim(title))
        return true;
    // Retries only once, after the old owner has left.
    return waitForTitle(title) && titles.claim(title);
}

bool SingleInstance::waitForTitle(const std::string& title) const {
    if (!connection_.isConnected())
        return true;
    return waitUntilFree(QString::fromStdString(link::busName(title)));
}

bool SingleInstance::askToRaise(const QString& name) const {
    const auto message = QDBusMessage::createMethodCall(
        name, objectPath, QStringLiteral("korvel.Instance1"), QStringLiteral("Raise"));
    // Blocks for at most raiseAnswerMs (1000 ms).
    return connection_.call(message, QDBus::BlockWithGui, raiseAnswerMs).type() ==
           QDBusMessage::ReplyMessage;
}

bool SingleInstance::waitUntilFree(const QString& name) const {
    QDBusConnectionInterface* bus = connection_.interface();
    if (!bus)
        return false;
    QElapsedTimer waited;
    waited.start();
    // Looks every lookSpacingMs through a nested event loop, so the program keeps working
    // meanwhile. With the default 5000 ms that is about 50 looks, and the last pause can overrun
    // the limit by up to 100 ms.
    while (bus->isServiceRegistered(name).value()) {
        if (waited.elapsed() >= waitMs_)
            return false;
        QEventLoop pause;
        QTimer::singleShot(lookSpacingMs, &pause, &QEventLoop::quit);
        pause.exec();
    }
    return true;
}

}  // namespace korvel::desktop
