#include "testapp.h"

#include "app/twips.h"
#include "program/startscreen.h"
#include "teacher/managerscreen.h"
#include "teacher/teacheraccount.h"
#include "teacher/teacherscreens.h"

#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

namespace {
// Spelled backwards so that this test's own program file, which the hash
// test searches, does not hold the password either.
QString password() {
    QString p = QStringLiteral("7edierklefaT");
    std::reverse(p.begin(), p.end());
    return p;
}
} // namespace

class TestLogin : public QObject {
    Q_OBJECT

    std::unique_ptr<TestApp> app;

    Screen *login() { return app->screens.instance(ScreenId::Login); }
    QLineEdit *box(const char *name) {
        return login()->control<QLineEdit>(QString::fromLatin1(name));
    }
    QPushButton *button(const char *name) {
        return login()->control<QPushButton>(QString::fromLatin1(name));
    }
    void type(const QString &name, const QString &pass) {
        box("txtname")->setText(name);
        box("txtpasswort")->setText(pass);
    }

private Q_SLOTS:
    void init() {
        app = std::make_unique<TestApp>();
        app->screens.registerScreen(ScreenId::Start,
                                    [](Screens &s) { return std::make_unique<StartScreen>(s); });
        registerTeacherScreens(app->screens);
        QVERIFY(app->screens.show(ScreenId::Start));
        QVERIFY(app->screens.show(ScreenId::Login));
    }
    void cleanup() {
        app.reset();
        TestApp::settle();
    }

    void check_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pass");
        QTest::addColumn<bool>("passes");
        const QString right = password();
        QTest::newRow("both right") << "Mentor" << right << true;
        QTest::newRow("name in lower case") << "mentor" << right << false;
        QTest::newRow("password in upper case") << "Mentor" << right.toUpper() << false;
        QTest::newRow("leading blank in name") << " Mentor" << right << false;
        QTest::newRow("trailing blank in password") << "Mentor" << right + ' ' << false;
        QTest::newRow("both empty") << ""
                                    << "" << false;
        QTest::newRow("wrong name, right password") << "Lehrer" << right << false;
        QTest::newRow("right name, wrong password") << "Mentor"
                                                    << "Tafelkreide" << false;
        QTest::newRow("password with more behind") << "Mentor" << right + "7" << false;
        QTest::newRow("name and password swapped") << right << "Mentor" << false;
    }
    void check() {
        QFETCH(QString, name);
        QFETCH(QString, pass);
        QFETCH(bool, passes);
        QCOMPARE(teacheraccount::accepts(&app->settings, name, pass), passes);

        type(name, pass);
        button("cmdOK")->click();
        TestApp::settle();
        QVERIFY(!app->screens.isLoaded(ScreenId::Login));
        QCOMPARE(app->screens.isVisible(ScreenId::Manager), passes);
        QVERIFY(app->screens.isLoaded(ScreenId::Start));
        QVERIFY(!app->ended);
        if (passes) {
            QVERIFY(app->dialogs.calls.isEmpty());
            return;
        }
        QCOMPARE(app->dialogs.calls.size(), 1);
        const RecordingDialogs::Call &call = app->dialogs.calls.first();
        QCOMPARE(call.kind, RecordingDialogs::Kind::Message);
        QCOMPARE(call.text, QStringLiteral("Falscher Benutzername oder falsches Passwort, fragen "
                                           "Sie den Administrator, oder versuchen Sie es erneut"));
        QCOMPARE(call.title, QStringLiteral("Falsche Eingabe !"));
        QCOMPARE(call.icon, Dialogs::Icon::Critical);
    }

    void enterInEitherBoxIsOk_data() {
        QTest::addColumn<QString>("boxName");
        QTest::newRow("name box") << "txtname";
        QTest::newRow("password box") << "txtpasswort";
    }
    void enterInEitherBoxIsOk() {
        QFETCH(QString, boxName);
        type(QStringLiteral("Mentor"), password());
        QTest::keyClick(box(boxName.toLatin1()), Qt::Key_Return);
        TestApp::settle();
        QVERIFY(!app->screens.isLoaded(ScreenId::Login));
        QVERIFY(app->screens.isVisible(ScreenId::Manager));
    }

    void escapeDoesNothing() {
        type(QStringLiteral("Mentor"), QStringLiteral("x"));
        QTest::keyClick(box("txtpasswort"), Qt::Key_Escape);
        TestApp::settle();
        QVERIFY(app->screens.isLoaded(ScreenId::Login));
        QVERIFY(app->dialogs.calls.isEmpty());
    }

    void neueEingabeEmptiesBothBoxesAndStays() {
        type(QStringLiteral("Mentor"), QStringLiteral("geheim"));
        button("cmdneu")->click();
        QCOMPARE(box("txtname")->text(), QString());
        QCOMPARE(box("txtpasswort")->text(), QString());
        QVERIFY(app->screens.isVisible(ScreenId::Login));
        QVERIFY(app->dialogs.calls.isEmpty());
    }

    void beendenClosesOnlyTheLogin() {
        button("cmdbeenden")->click();
        TestApp::settle();
        QVERIFY(!app->screens.isLoaded(ScreenId::Login));
        QVERIFY(app->screens.isVisible(ScreenId::Start));
        QVERIFY(!app->ended);
        QVERIFY(app->dialogs.calls.isEmpty());
    }

    void reopeningAfterAFailureStartsEmpty() {
        type(QStringLiteral("Mentor"), QStringLiteral("falsch"));
        button("cmdOK")->click();
        TestApp::settle();
        QVERIFY(!app->screens.isLoaded(ScreenId::Login));

        QVERIFY(app->screens.show(ScreenId::Login));
        QCOMPARE(box("txtname")->text(), QString());
        QCOMPARE(box("txtpasswort")->text(), QString());
        QCOMPARE(login()->window()->focusWidget(), box("txtname"));
    }

    void passwordEchoesAsterisks() {
        QTest::keyClicks(box("txtpasswort"), QStringLiteral("abc"));
        QCOMPARE(box("txtpasswort")->text(), QStringLiteral("abc"));
        QCOMPARE(box("txtpasswort")->displayText(), QStringLiteral("***"));
    }

    void framedButtonsSitInOneRow() {
        // OK and Beenden are placed inside the password frame, Neue Eingabe
        // on the client: all three must end up in the same screen row.
        QWidget *client = login()->window()->client();
        const auto at = [&](const char *name) { return button(name)->mapTo(client, QPoint()); };
        QCOMPARE(at("cmdOK"), QPoint(twips::toPixels(1080), twips::toPixels(3120)));
        QCOMPARE(at("cmdneu"), QPoint(twips::toPixels(2640), twips::toPixels(3120)));
        QCOMPARE(at("cmdbeenden"), QPoint(twips::toPixels(4200), twips::toPixels(3120)));
        QVERIFY(button("cmdOK")->isDefault());
    }

    void changePassword_data() {
        QTest::addColumn<QString>("oldPassword");
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("repeated");
        QTest::addColumn<QString>("problem");
        const QString right = password();
        QTest::newRow("changed") << right << "Kreide12"
                                 << "Kreide12"
                                 << "";
        QTest::newRow("six characters are enough") << right << "abcdef"
                                                   << "abcdef"
                                                   << "";
        QTest::newRow("wrong old password") << "Tafelkreide8"
                                            << "Kreide12"
                                            << "Kreide12"
                                            << "bisherige Passwort stimmt nicht";
        QTest::newRow("old password in other case") << right.toLower() << "Kreide12"
                                                    << "Kreide12"
                                                    << "bisherige Passwort stimmt nicht";
        QTest::newRow("mismatch") << right << "Kreide12"
                                  << "Kreide13"
                                  << "nicht gleich";
        QTest::newRow("too short") << right << "abcde"
                                   << "abcde"
                                   << "mindestens 6 Zeichen";
        QTest::newRow("empty") << right << ""
                               << ""
                               << "mindestens 6 Zeichen";
    }
    void changePassword() {
        QFETCH(QString, oldPassword);
        QFETCH(QString, newPassword);
        QFETCH(QString, repeated);
        QFETCH(QString, problem);
        const QString said =
            teacheraccount::change(app->settings, oldPassword, newPassword, repeated);
        QVERIFY2(problem.isEmpty() ? said.isEmpty() : said.contains(problem), qPrintable(said));
        const bool changed = problem.isEmpty();
        // Whatever happened is on disk: a new settings object reads the file.
        const QSettings reread(app->settings.fileName(), QSettings::IniFormat);
        const QString mentor = QStringLiteral("Mentor");
        QCOMPARE(teacheraccount::accepts(&reread, mentor, newPassword), changed);
        QCOMPARE(teacheraccount::accepts(&reread, mentor, password()), !changed);
    }

    void storedHashIsSaltedAndNotThePassword() {
        const QString secret = QStringLiteral("Kreide12");
        QVERIFY(teacheraccount::change(app->settings, password(), secret, secret).isEmpty());
        const QString first = app->settings.value(teacheraccount::passwordKey).toString();
        QVERIFY(teacheraccount::change(app->settings, secret, secret, secret).isEmpty());
        const QString second = app->settings.value(teacheraccount::passwordKey).toString();
        QVERIFY(first != second);
        for (const QString &record : {first, second}) {
            QVERIFY(record.startsWith(QStringLiteral("pbkdf2-sha256$")));
            QVERIFY(!record.contains(secret));
            QVERIFY(teacheraccount::matches(record, secret));
            QVERIFY(!teacheraccount::matches(record, secret + "!"));
        }
        QFile file(app->settings.fileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains(secret.toUtf8()));
    }

    void damagedRecordsAreNeverAccepted_data() {
        QTest::addColumn<QString>("record");
        QTest::newRow("plain password") << "Kreide12";
        QTest::newRow("too few parts") << "pbkdf2-sha256$100000$abcd";
        QTest::newRow("cheap iteration count")
            << "pbkdf2-sha256$1$00ff00ff$"
               "0000000000000000000000000000000000000000000000000000000000000000";
        QTest::newRow("other scheme") << "md5$100000$00ff$00ff";
    }
    void damagedRecordsAreNeverAccepted() {
        QFETCH(QString, record);
        app->settings.setValue(teacheraccount::passwordKey, record);
        QVERIFY(!teacheraccount::accepts(&app->settings, QStringLiteral("Mentor"), record));
        QVERIFY(!teacheraccount::accepts(&app->settings, QStringLiteral("Mentor"), password()));
    }

    void unwritableSettingsKeepTheOldPassword() {
        // A settings file whose folder is a regular file can never be written.
        QFile blocker(app->root() + QStringLiteral("/kein-ordner"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QSettings stuck(blocker.fileName() + QStringLiteral("/tintenfunkel.conf"),
                        QSettings::IniFormat);
        const QString said = teacheraccount::change(stuck, password(), QStringLiteral("Kreide12"),
                                                    QStringLiteral("Kreide12"));
        QVERIFY2(said.contains(QStringLiteral("kann nicht geschrieben werden")), qPrintable(said));
        QVERIFY(said.contains(QStringLiteral("bisherige Passwort gilt weiter")));
        const QString mentor = QStringLiteral("Mentor");
        QVERIFY(teacheraccount::accepts(&stuck, mentor, password()));
        QVERIFY(!teacheraccount::accepts(&stuck, mentor, QStringLiteral("Kreide12")));
    }

    void administratorsDefaultIsHonoured() {
        // The user's settings fall back on the system-wide ones, as in /etc/xdg.
        const QString user = app->root() + QStringLiteral("/user");
        const QString system = app->root() + QStringLiteral("/system");
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, user);
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, system);
        const auto settings = [](QSettings::Scope scope) {
            return std::make_unique<QSettings>(QSettings::IniFormat, scope,
                                               QStringLiteral("tintenfunkel"),
                                               QStringLiteral("tintenfunkel"));
        };
        settings(QSettings::SystemScope)
            ->setValue(teacheraccount::passwordKey,
                       teacheraccount::hashed(QStringLiteral("Schulnetz1")));
        const auto mine = settings(QSettings::UserScope);
        const QString mentor = QStringLiteral("Mentor");
        QVERIFY(teacheraccount::accepts(mine.get(), mentor, QStringLiteral("Schulnetz1")));
        QVERIFY(!teacheraccount::accepts(mine.get(), mentor, password()));
        // A teacher's own password then goes into the user's file only.
        QVERIFY(teacheraccount::change(*mine, QStringLiteral("Schulnetz1"),
                                       QStringLiteral("Kreide12"), QStringLiteral("Kreide12"))
                    .isEmpty());
        QVERIFY(teacheraccount::accepts(settings(QSettings::UserScope).get(), mentor,
                                        QStringLiteral("Kreide12")));
        QVERIFY(teacheraccount::accepts(settings(QSettings::SystemScope).get(), mentor,
                                        QStringLiteral("Schulnetz1")));
    }

    void changedInTheManagerThenLoggedInAgain() {
        type(QStringLiteral("Mentor"), password());
        button("cmdOK")->click();
        TestApp::settle();
        Screen *manager = app->screens.instance(ScreenId::Manager);
        manager->window()->findChild<QAction *>(QStringLiteral("mnupasswort"))->trigger();
        auto *dialog = manager->window()->findChild<QDialog *>(QStringLiteral("dlgpasswort"));
        QVERIFY(dialog && dialog->isVisible());
        const auto fill = [&](const QString &oldPassword, const QString &repeated) {
            dialog->findChild<QLineEdit *>(QStringLiteral("txtaltespasswort"))
                ->setText(oldPassword);
            dialog->findChild<QLineEdit *>(QStringLiteral("txtneuespasswort"))
                ->setText(QStringLiteral("Kreide12"));
            dialog->findChild<QLineEdit *>(QStringLiteral("txtwiederholung"))->setText(repeated);
            dialog->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        };
        fill(password(), QStringLiteral("Kreide21"));
        QVERIFY(dialog->isVisible());
        QCOMPARE(app->dialogs.calls.last().icon, Dialogs::Icon::Warning);
        fill(password(), QStringLiteral("Kreide12"));
        QVERIFY(!dialog->isVisible());
        QCOMPARE(app->dialogs.calls.last().icon, Dialogs::Icon::Information);
        manager->control<QPushButton>(QStringLiteral("cmdzurück"))->click();
        TestApp::settle();

        for (const auto &[typed, passes] :
             {std::pair{password(), false}, std::pair{QStringLiteral("Kreide12"), true}}) {
            QVERIFY(app->screens.show(ScreenId::Login));
            type(QStringLiteral("Mentor"), typed);
            button("cmdOK")->click();
            TestApp::settle();
            QCOMPARE(app->screens.isVisible(ScreenId::Manager), passes);
        }
    }

    void passwordIsNotInTheProgramFile_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("this test") << QCoreApplication::applicationFilePath();
        QTest::newRow("the program") << QStringLiteral(TF_BINARY_DIR "/tintenfunkel");
    }
    void passwordIsNotInTheProgramFile() {
        QFETCH(QString, file);
        QFile f(file);
        if (!f.exists())
            QSKIP("the program is not built in this build folder");
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        const auto utf16 = [](const QString &s) {
            return QByteArray(reinterpret_cast<const char *>(s.utf16()), s.size() * 2);
        };
        // The login's own texts are found, so the search does see them.
        QVERIFY(bytes.contains(utf16(QStringLiteral("Falsche Eingabe !"))));
        const QString p = password();
        QVERIFY(!bytes.contains(p.toUtf8()));
        QVERIFY(!bytes.contains(utf16(p)));
    }
};

QTEST_MAIN(TestLogin)
#include "test_login.moc"
