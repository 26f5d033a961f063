// The session bus: looked for where the bus library would find it, and not
// started where it cannot be.
#include "app/displaysetup.h"
#include "picturetree.h"

#include <QDBusConnection>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Sets an environment variable for one test; what was there comes back.
class EnvironmentVariable {
public:
    // Records whether the variable was set, and its old value, before changing it, so the
    // destructor can tell an unset variable from an empty one. A null value unsets the variable,
    // which is how the rows ask for an absent address.
    EnvironmentVariable(const char *name, const QByteArray &value)
        : m_name(name)
        , m_had(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name)) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    // Puts back the old value, or unsets the variable if it was not set before.
    ~EnvironmentVariable() {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // The pointer is kept, not copied, so the name must outlive the object; the tests pass string
    // literals.
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

// A system dbus-launch could make a bus reachable despite the test's PATH, so the cases that
// expect no bus are skipped where one is installed.
bool systemLauncherInstalled() {
    return QFileInfo(QStringLiteral("/usr/bin/dbus-launch")).isExecutable();
}
} // namespace

class TestDisplaySetup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row offers one way to the bus: an address in the environment, a bus file in the runtime
    // dir, or dbus-launch on PATH. The last row offers none of them.
    void sessionBusReachable_data() {
        QTest::addColumn<QByteArray>("address");
        QTest::addColumn<bool>("userBus");
        QTest::addColumn<bool>("launcher");
        QTest::addColumn<bool>("reachable");
        QTest::newRow("named in the environment")
            << QByteArray("unix:path=/x") << false << false << true;
        QTest::newRow("the user's bus") << QByteArray() << true << false << true;
        QTest::newRow("dbus-launch to start one") << QByteArray() << false << true << true;
        QTest::newRow("nothing") << QByteArray() << false << false << false;
    }
    void sessionBusReachable() {
        QFETCH(QByteArray, address);
        QFETCH(bool, userBus);
        QFETCH(bool, launcher);
        QFETCH(bool, reachable);
        if (!reachable && systemLauncherInstalled())
            QSKIP("this machine has dbus-launch");
        // runtime becomes XDG_RUNTIME_DIR and bin the whole PATH, so only what this row creates
        // there can be found.
        QTemporaryDir runtime, bin;
        if (userBus) {
            // An empty file named bus in the runtime dir is all this row creates.
            QFile bus(runtime.filePath(QStringLiteral("bus")));
            QVERIFY(bus.open(QIODevice::WriteOnly));
        }
        if (launcher)
            QVERIFY(!picturetree::installProgram(bin.path(), "dbus-launch").isEmpty());
        // The variables are set after the files are made and are restored in reverse order when
        // the test returns.
        const EnvironmentVariable a("DBUS_SESSION_BUS_ADDRESS", address);
        const EnvironmentVariable r("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        const EnvironmentVariable p("PATH", bin.path().toUtf8());
        // The leading :: picks the free function, not this slot of the same name.
        QCOMPARE(::sessionBusReachable(), reachable);
    }

    // Where no bus can be reached, the bridge's own attempt later must not
    // start a helper either.
    void unreachableBusStartsNoHelper() {
        // Runs with no address, an empty runtime dir and DISPLAY set, the case in which the bus
        // library would start a helper.
        if (systemLauncherInstalled())
            QSKIP("this machine has dbus-launch");
        QTemporaryDir runtime, bin;
        const EnvironmentVariable a("DBUS_SESSION_BUS_ADDRESS", QByteArray());
        const EnvironmentVariable r("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        const EnvironmentVariable p("PATH", bin.path().toUtf8());
        // The bus library starts a helper only for an X display.
        const EnvironmentVariable d("DISPLAY", QByteArray(":97"));
        openSessionBus();
        // dbus-launch is put on PATH only after openSessionBus. The session bus must then still be
        // unconnected, and no file named ran may appear in bin.
        QVERIFY(!picturetree::installProgram(bin.path(), "dbus-launch").isEmpty());
        QVERIFY(!QDBusConnection::sessionBus().isConnected());
        QVERIFY(!QFile::exists(bin.filePath(QStringLiteral("ran"))));
    }
};

// No GUI application is needed, since no widget is made.
QTEST_GUILESS_MAIN(TestDisplaySetup)
#include "test_displaysetup.moc"
