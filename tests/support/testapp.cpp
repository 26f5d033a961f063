#include "testapp.h"

#include "app/look.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QThread>

namespace {
QtMessageHandler qtHandler = nullptr;

// The offscreen platform cannot raise windows or pass on size hints, and
// says so on every show.
void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &text) {
    if (text.contains(QLatin1String("does not support raise()")) ||
        text.contains(QLatin1String("does not support propagateSizeHints()")))
        return;
    qtHandler(type, context, text);
}

Services makeServices(TestApp &app) {
    Services s;
    s.clock = &app.clock;
    s.random = &app.random;
    s.dialogs = &app.dialogs;
    s.speech = &app.speech;
    s.results = &app.results;
    s.settings = &app.settings;
    s.libraryUse = &app.libraryUse;
    return s;
}
} // namespace

TestApp::TestApp()
    : settings(dir.filePath(QStringLiteral(".config/tintenfunkel.conf")), QSettings::IniFormat)
    , services(makeServices(*this))
    , library(dir.path())
    , screens(services, library) {
    look::install();
    if (!qtHandler)
        qtHandler = qInstallMessageHandler(quietHandler);
    QObject::connect(&screens, &Screens::programEnded, [this] { ended = true; });
}

void TestApp::waitForLevelLoads() {
    // A level that prepares its pictures in the background shows a busy
    // cursor until it opens. Only posted events are delivered meanwhile, so
    // no timer of the game runs while the test waits.
    QDeadlineTimer deadline(20000);
    while (QGuiApplication::overrideCursor() && !deadline.hasExpired()) {
        QThread::msleep(2);
        QCoreApplication::sendPostedEvents();
    }
}

void TestApp::settle() {
    waitForLevelLoads();
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
