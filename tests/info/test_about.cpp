/*
 * Tests the about box: its laid-out controls and texts, the version string, how OK and the keys
 * close it, and how the Systeminfo button finds and starts a system-information program or reports
 * that there is none. Each test starts from a fresh TestApp with the info screens registered and
 * the about screen shown, so no window state carries over between tests. Two tests point PATH at a
 * test folder to control which program is found, and cleanup restores it. Message boxes are
 * recorded in app->dialogs, so a test can check whether one was shown and with what title, text
 * and icon.
 */
#include "picturetree.h"
#include "testapp.h"

#include "app/lineshape.h"
#include "app/twips.h"
#include "info/aboutscreen.h"
#include "info/registerinfo.h"
#include "info/sysinfolookup.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QtTest>

namespace {
// The whole message expected when no program is found; it is compared as the complete list of
// dialog texts, so any further dialog would fail the test.
const QString unavailable = QStringLiteral("Systeminformationen sind momentan nicht verfügbar");
} // namespace

class TestAbout : public QObject {
    Q_OBJECT

    std::unique_ptr<TestApp> app;
    // PATH as it was when the test object was built, so cleanup can undo the tests that narrow it.
    const QByteArray path = qgetenv("PATH");

    // Looks the screen up in the registry on each call; the cast yields null if the instance is
    // not an AboutScreen.
    AboutScreen *about() {
        return dynamic_cast<AboutScreen *>(app->screens.instance(ScreenId::About));
    }
    // T defaults to QWidget, so the data-driven test can fetch a control by a name read from a
    // table without knowing its type.
    template <class T = QWidget> T *control(const char *name) {
        return about()->control<T>(QString::fromLatin1(name));
    }

private Q_SLOTS:
    void init() {
        app = std::make_unique<TestApp>();
        registerInfoScreens(app->screens);
        QVERIFY(app->screens.show(ScreenId::About));
    }
    // Only the environment is undone here; the app itself is replaced by the next init.
    void cleanup() { qputenv("PATH", path); }

    void laidOut() {
        ScreenWindow *w = about()->window();
        QCOMPARE(w->windowTitle(), QStringLiteral("Info zu Tintenfunkel"));
        QCOMPARE(w->border(), ScreenWindow::Border::FixedDialog);
        // 401 pixels wide laid out, grown to hold the separator's white line.
        QCOMPARE(w->client()->size(), QSize(410, 284));
        QCOMPARE(control<QLabel>("lblTitle")->text(), QStringLiteral("Tintenfunkel"));
        QCOMPARE(control<QLabel>("lblVersion")->text(), QStringLiteral("Version 1.0.0"));
        QCOMPARE(
            control<QLabel>("Label1")->text(),
            QStringLiteral(
                "Tintenfunkel ist ein deutsch-englisches Vokabellernspiel für die "
                "Grundschulklassen 3 "
                "und 4. Es soll das Lernen vereinfachen, aber auch der Spaß an dem Spiel soll das "
                "Lernen unterstützen."));
        QVERIFY(control<QLabel>("Label1")->wordWrap());
        QCOMPARE(control<QLabel>("lblDisclaimer")->text(),
                 QStringLiteral("Warnung: Tägliche Lernzeit --> max. 30 - 60 Minuten"));
        QCOMPARE(control<QLabel>("lblTitle")->palette().color(QPalette::WindowText),
                 QColor(Qt::black));
        QCOMPARE(control<QLabel>("lblDisclaimer")->palette().color(QPalette::WindowText),
                 QColor(Qt::black));

        auto *ok = control<QPushButton>("cmdOK");
        auto *sysInfo = control<QPushButton>("cmdSysInfo");
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QCOMPARE(twips::rect(ok), QRect(960, 3600, 1260, 345));
        QCOMPARE(sysInfo->text(), QStringLiteral("&Systeminfo..."));
        QCOMPARE(twips::rect(sysInfo), QRect(3840, 3600, 1245, 345));
        // OK is the default button, and focus moves from it to the Systeminfo button.
        QVERIFY(ok->isDefault());
        QCOMPARE(ok->nextInFocusChain(), sysInfo);
        // The white and the grey line shapes together form the separator.
        QCOMPARE(control<LineShape>("Line1(0)")->palette().color(QPalette::WindowText),
                 QColor(Qt::white));
        QCOMPARE(control<LineShape>("Line1(1)")->palette().color(QPalette::WindowText),
                 QColor(128, 128, 128));
    }

    // Each part is printed as a plain decimal number without padding, so 2, 10 and 7 give 2.10.7.
    void versionWithoutLeadingZeros() {
        QCOMPARE(AboutScreen::versionText(1, 0, 0), QStringLiteral("Version 1.0.0"));
        QCOMPARE(AboutScreen::versionText(2, 10, 7), QStringLiteral("Version 2.10.7"));
    }

    // Each row names how the box is closed and which button has focus first; Escape is tried on
    // both buttons.
    void okAndKeysClose_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("focus");
        QTest::newRow("OK clicked") << "click"
                                    << "cmdOK";
        QTest::newRow("Enter") << "Return"
                               << "cmdOK";
        QTest::newRow("keypad Enter") << "Enter"
                                      << "cmdOK";
        QTest::newRow("Esc") << "Escape"
                             << "cmdOK";
        QTest::newRow("Esc on the Systeminfo button") << "Escape"
                                                      << "cmdSysInfo";
    }
    void okAndKeysClose() {
        QFETCH(QString, how);
        QFETCH(QString, focus);
        QWidget *focused = control(qPrintable(focus));
        // Focus is set first so that the key press goes to that button.
        focused->setFocus();
        if (how == QLatin1String("click"))
            control<QPushButton>("cmdOK")->click();
        else
            QTest::keyClick(focused, how == QLatin1String("Return")  ? Qt::Key_Return
                                     : how == QLatin1String("Enter") ? Qt::Key_Enter
                                                                     : Qt::Key_Escape);
        // Closing unloads the screen but keeps its instance, and it must raise no dialog.
        QVERIFY(!app->screens.isLoaded(ScreenId::About));
        // Unloaded, not released.
        QVERIFY(about());
        QVERIFY(app->dialogs.calls.isEmpty());
    }

    // With no program installed, the result is empty; gnome-system-monitor alone is found; once
    // hardinfo is added, hardinfo is chosen, so it ranks above the other.
    void findsTheBestInstalledProgram() {
        const QString bin = app->root() + QStringLiteral("/bin");
        QDir().mkpath(bin);
        QCOMPARE(sysinfo::findProgram({bin}), QString());
        picturetree::installProgram(bin, "gnome-system-monitor");
        QCOMPARE(sysinfo::findProgram({bin}), bin + QStringLiteral("/gnome-system-monitor"));
        const QString hardinfo = picturetree::installProgram(bin, "hardinfo");
        QCOMPARE(sysinfo::findProgram({bin}), hardinfo);
    }

    void sysInfoStartsTheProgram() {
        const QString bin = app->root() + QStringLiteral("/bin");
        QVERIFY(!picturetree::installProgram(bin, "hardinfo").isEmpty());
        // PATH holds only this folder, so the program installed there is the only one that can be
        // found.
        qputenv("PATH", QFile::encodeName(bin));
        control<QPushButton>("cmdSysInfo")->click();
        QVERIFY(app->dialogs.calls.isEmpty());
        // Polls until the program has left a file named ran in the folder, since this may happen
        // after click returns.
        QTRY_VERIFY(QFile::exists(bin + QStringLiteral("/ran")));
        QVERIFY(app->screens.isVisible(ScreenId::About));
    }

    void withoutAProgramTellsTheUser_data() {
        QTest::addColumn<bool>("enter");
        QTest::newRow("click") << false;
        QTest::newRow("Enter on the button") << true;
    }
    void withoutAProgramTellsTheUser() {
        QFETCH(bool, enter);
        // The folder named here is never created, so no program can be found.
        qputenv("PATH", QFile::encodeName(app->root() + QStringLiteral("/nothing")));
        QPushButton *sysInfo = control<QPushButton>("cmdSysInfo");
        if (enter) {
            sysInfo->setFocus();
            QTest::keyClick(sysInfo, Qt::Key_Return);
        } else {
            sysInfo->click();
        }
        // A click and Return on the focused button must both show exactly this one message.
        QCOMPARE(app->dialogs.texts(), QStringList{unavailable});
        const auto &call = app->dialogs.calls.first();
        QCOMPARE(call.title, QStringLiteral("Tintenfunkel"));
        QCOMPARE(call.icon, Dialogs::Icon::None);
        // The box stays as it was.
        QVERIFY(app->screens.isVisible(ScreenId::About));
    }
};

QTEST_MAIN(TestAbout)
#include "test_about.moc"
