#include "displaysetup.h"

#include "workers/pools.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>
#include <QtGlobal>

#include <fontconfig/fontconfig.h>

void prepareDisplay() {
    // An open level repaints only its clock, once a second, and the intro
    // small moving parts. Through shared memory every repaint costs a round
    // trip to the X server that wakes two threads; written to the
    // connection, it is one write.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
}

QFuture<void> readFontConfiguration() {
    // Parsing the configuration files is most of the time before the first
    // text can be drawn, and needs nothing of the application object.
    return QtConcurrent::run(pools::startUp(), [] { FcInit(); });
}

bool sessionBusReachable() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtimeDir.isEmpty() && QFileInfo::exists(runtimeDir + QStringLiteral("/bus")))
        return true;
    // The bus library starts its own install's dbus-launch, or the first on the path.
    return QFileInfo(QStringLiteral("/usr/bin/dbus-launch")).isExecutable() ||
           !QStandardPaths::findExecutable(QStringLiteral("dbus-launch")).isEmpty();
}

void openSessionBus() {
    if (!sessionBusReachable()) {
        // An address the bus library turns down at once, instead of a helper
        // process started, and failing, before the first window.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        return;
    }
    (void)QtConcurrent::run(pools::startUp(), [] { QDBusConnection::sessionBus(); });
}
