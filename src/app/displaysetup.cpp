#include "displaysetup.h"

#include <QByteArray>
#include <QDBusConnection>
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

std::future<void> readFontConfiguration() {
    // Parsing the configuration files is most of the time before the first
    // text can be drawn, and needs nothing of the application object.
    return std::async(std::launch::async, [] { FcInit(); });
}

void openSessionBus() {
    (void)QtConcurrent::run([] { QDBusConnection::sessionBus(); });
}
