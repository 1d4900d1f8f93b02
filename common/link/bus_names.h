// Ownership of bus names on the session bus, shared by the users of one program's connection:
// the link transport (one name per application it serves) and the title service of the desktop
// (the name of the program's title, often the same name). A name is requested once and
// released when its last holder lets it go. Another program's name is never taken over.
#pragma once

#include <QDBusConnection>
#include <QString>

namespace korvel::link {

class BusNames {
  public:
    // True when this connection owns the name (now or already); false when another program
    // owns it or the bus refuses.
    static bool acquire(QDBusConnection connection, const QString& name);
    // Gives up one hold; the name is released when no hold is left.
    static void release(QDBusConnection connection, const QString& name);
};

}  // namespace korvel::link
