#include "displaysetup.h"

#include <QByteArray>
#include <QtGlobal>

void prepareDisplay() {
    // An open level repaints only its clock, once a second, and the intro
    // small moving parts. Through shared memory every repaint costs a round
    // trip to the X server that wakes two threads; written to the
    // connection, it is one write.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
}
