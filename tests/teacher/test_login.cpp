/*
 * Drives the teacher login and the password handling behind it. A TestApp is built per test with
 * the start screen and the teacher screens registered, a Level1 folder and the start screen shown.
 * logIn reopens the login, types the Mentor name and a password, presses OK and reports whether
 * the manager appeared. The tests cover exact name and password matching and the key controls of
 * the login. They also check the PBKDF2 record format and its limits, and where the record lives:
 * a passwort file beside the library versus account settings, with moves between them. Further
 * cases cover the forced change of the start password, damaged or unwritable records, and that the
 * start password text never appears in a built binary.
 */
#include "picturetree.h"
#include "testapp.h"

#include "app/twips.h"
#include "library/libraryuse.h"
#include "program/startscreen.h"
#include "teacher/managerscreen.h"
#include "teacher/passwordplace.h"
#include "teacher/teacheraccount.h"
#include "teacher/teacherscreens.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include <sys/stat.h>

namespace {
// Spelled backwards so that this test's own program file, which the hash
// test searches, does not hold the password either.
QString defaultPassword() {
    // std::reverse turns the literal around at run time, so this binary holds only the reversed
    // spelling; passwordIsNotInTheProgramFile searches this binary for the forward spelling.
    QString p = QStringLiteral("7edierklefaT");
    std::reverse(p.begin(), p.end());
    return p;
}

// The only name accepted; the check rows show that case and blanks count.
const QString mentor = QStringLiteral("Mentor");
// The teacher's own password, set beside the library before most tests.
const QString teachers = QStringLiteral("Kreide12");
// A failed login must show exactly this text, compared in full.
const QString wrongPassword = QStringLiteral("Falscher Benutzername oder falsches Passwort, fragen "
                                             "Sie den Administrator, oder versuchen Sie es erneut");

// Permission bits come back as an octal string such as "664", or empty when stat fails, so a
// missing file shows up as a mismatch.
QString fileMode(const QString &path) {
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0
               ? QString::number(st.st_mode & 07777, 8)
               : QString();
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
    // Built from the same root, change permission and settings the app uses, so a check reads the
    // record the way the login does.
    PasswordPlace place() {
        return PasswordPlace(app->root(), app->libraryUse.mayChange, app->services.settings);
    }
    QString passwordFile() const { return app->root() + QStringLiteral("/passwort"); }
    void setLibraryPassword(const QString &password) {
        // Stores with change allowed and no settings, so the record goes straight into the library
        // file; an empty return means no problem.
        QCOMPARE(PasswordPlace(app->root(), true, nullptr).store(teacheraccount::hashed(password)),
                 QString());
    }
    QString libraryRecord() const {
        QFile file(passwordFile());
        // trimmed() drops the newline that ends the stored line.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed()
                                              : QString();
    }
    // Opens the login afresh, types and presses OK; true when the manager
    // opened. Any dialog it left open is closed again.
    bool logIn(const QString &pass) {
        // Unloading the manager first makes isVisible reflect this attempt, not an earlier
        // successful one.
        app->screens.unload(ScreenId::Manager);
        if (!app->screens.show(ScreenId::Login))
            return false;
        type(mentor, pass);
        button("cmdOK")->click();
        TestApp::settle();
        return app->screens.isVisible(ScreenId::Manager);
    }
    QDialog *passwordDialog() {
        // The change dialog belongs to the login when it came from a login, otherwise to the
        // manager's window, where the menu opens it.
        Screen *owner = app->screens.isLoaded(ScreenId::Login) ? login()
                                                                : app->screens.instance(ScreenId::Manager);
        return owner && owner->window()
                   ? owner->window()->findChild<QDialog *>(QStringLiteral("dlgpasswort"))
                   : nullptr;
    }
    void fillPasswordDialog(const QString &oldPassword, const QString &newPassword,
                            const QString &repeated) {
        QDialog *dialog = passwordDialog();
        QVERIFY(dialog && dialog->isVisible());
        dialog->findChild<QLineEdit *>(QStringLiteral("txtaltespasswort"))->setText(oldPassword);
        dialog->findChild<QLineEdit *>(QStringLiteral("txtneuespasswort"))->setText(newPassword);
        dialog->findChild<QLineEdit *>(QStringLiteral("txtwiederholung"))->setText(repeated);
        dialog->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        TestApp::settle();
    }

private Q_SLOTS:
    // Only the start screen is registered here; the login, manager and password dialog come from
    // registerTeacherScreens.
    void init() {
        app = std::make_unique<TestApp>();
        app->screens.registerScreen(ScreenId::Start,
                                    [](Screens &s) { return std::make_unique<StartScreen>(s); });
        registerTeacherScreens(app->screens);
        picturetree::makeFolder(app->root(), QStringLiteral("Pics/BilderD/Level1"), {});
        QVERIFY(app->screens.show(ScreenId::Start));
    }
    // Settling after the reset lets deferred deletions finish before the next test builds a new
    // app.
    void cleanup() {
        app.reset();
        TestApp::settle();
    }

    // Each row but the first must fail: name and password compare exactly, without trimming or
    // case folding. The last row shows the start password stops working once a library password
    // exists.
    void check_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pass");
        QTest::addColumn<bool>("passes");
        QTest::newRow("both right") << "Mentor" << teachers << true;
        QTest::newRow("name in lower case") << "mentor" << teachers << false;
        QTest::newRow("password in upper case") << "Mentor" << teachers.toUpper() << false;
        QTest::newRow("leading blank in name") << " Mentor" << teachers << false;
        QTest::newRow("trailing blank in password") << "Mentor" << teachers + ' ' << false;
        QTest::newRow("both empty") << "" << "" << false;
        QTest::newRow("wrong name, right password") << "Lehrer" << teachers << false;
        QTest::newRow("right name, wrong password") << "Mentor" << "Kreide1" << false;
        QTest::newRow("password with more behind") << "Mentor" << teachers + "7" << false;
        QTest::newRow("name and password swapped") << teachers << "Mentor" << false;
        QTest::newRow("the default password once another is set")
            << "Mentor" << defaultPassword() << false;
    }
    // Whatever the outcome, the login closes, the start screen stays and the app does not end.
    // Only a failure shows exactly one critical message with this title and text.
    void check() {
        QFETCH(QString, name);
        QFETCH(QString, pass);
        QFETCH(bool, passes);
        setLibraryPassword(teachers);
        QVERIFY(app->screens.show(ScreenId::Login));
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
        QCOMPARE(call.text, wrongPassword);
        QCOMPARE(call.title, QStringLiteral("Falsche Eingabe !"));
        QCOMPARE(call.icon, Dialogs::Icon::Critical);
    }

    void enterInEitherBoxIsOk_data() {
        QTest::addColumn<QString>("boxName");
        QTest::newRow("name box") << "txtname";
        QTest::newRow("password box") << "txtpasswort";
    }
    // Return in either box acts as OK, since OK is the default button.
    void enterInEitherBoxIsOk() {
        QFETCH(QString, boxName);
        setLibraryPassword(teachers);
        QVERIFY(app->screens.show(ScreenId::Login));
        type(mentor, teachers);
        QTest::keyClick(box(boxName.toLatin1()), Qt::Key_Return);
        TestApp::settle();
        QVERIFY(!app->screens.isLoaded(ScreenId::Login));
        QVERIFY(app->screens.isVisible(ScreenId::Manager));
    }

    // Escape neither closes the login nor reports anything; the password "x" is never submitted.
    void escapeDoesNothing() {
        QVERIFY(app->screens.show(ScreenId::Login));
        type(mentor, QStringLiteral("x"));
        QTest::keyClick(box("txtpasswort"), Qt::Key_Escape);
        TestApp::settle();
        QVERIFY(app->screens.isLoaded(ScreenId::Login));
        QVERIFY(app->dialogs.calls.isEmpty());
    }

    void neueEingabeEmptiesBothBoxesAndStays() {
        QVERIFY(app->screens.show(ScreenId::Login));
        type(mentor, QStringLiteral("geheim"));
        // Neue Eingabe clears both boxes in place, without closing the login and without a dialog.
        button("cmdneu")->click();
        QCOMPARE(box("txtname")->text(), QString());
        QCOMPARE(box("txtpasswort")->text(), QString());
        QVERIFY(app->screens.isVisible(ScreenId::Login));
        QVERIFY(app->dialogs.calls.isEmpty());
    }

    void beendenClosesOnlyTheLogin() {
        QVERIFY(app->screens.show(ScreenId::Login));
        // Beenden ends only the login; the start screen stays and the app keeps running.
        button("cmdbeenden")->click();
        TestApp::settle();
        QVERIFY(!app->screens.isLoaded(ScreenId::Login));
        QVERIFY(app->screens.isVisible(ScreenId::Start));
        QVERIFY(!app->ended);
        QVERIFY(app->dialogs.calls.isEmpty());
    }

    // A failed login unloads the screen, so showing it again builds it fresh with empty boxes and
    // the caret in the name box.
    void reopeningAfterAFailureStartsEmpty() {
        QVERIFY(!logIn(QStringLiteral("falsch")));
        QVERIFY(!app->screens.isLoaded(ScreenId::Login));
        QVERIFY(app->screens.show(ScreenId::Login));
        QCOMPARE(box("txtname")->text(), QString());
        QCOMPARE(box("txtpasswort")->text(), QString());
        QCOMPARE(login()->window()->focusWidget(), box("txtname"));
    }

    void passwordEchoesAsterisks() {
        QVERIFY(app->screens.show(ScreenId::Login));
        QTest::keyClicks(box("txtpasswort"), QStringLiteral("abc"));
        QCOMPARE(box("txtpasswort")->text(), QStringLiteral("abc"));
        QCOMPARE(box("txtpasswort")->displayText(), QStringLiteral("***"));
    }

    // mapTo adds the frame's own offset, so the framed OK and Beenden share Neue Eingabe's row
    // only if that offset is accounted for. All three sit 3120 twips down, 1560 twips apart, from
    // x = 1080.
    void framedButtonsSitInOneRow() {
        // OK and Beenden are placed inside the password frame, Neue Eingabe
        // on the client: all three must end up in the same screen row.
        QVERIFY(app->screens.show(ScreenId::Login));
        QWidget *client = login()->window()->client();
        const auto at = [&](const char *name) { return button(name)->mapTo(client, QPoint()); };
        QCOMPARE(at("cmdOK"), QPoint(twips::toPixels(1080), twips::toPixels(3120)));
        QCOMPARE(at("cmdneu"), QPoint(twips::toPixels(2640), twips::toPixels(3120)));
        QCOMPARE(at("cmdbeenden"), QPoint(twips::toPixels(4200), twips::toPixels(3120)));
        QVERIFY(button("cmdOK")->isDefault());
    }

    // Published PBKDF2-HMAC-SHA256 vectors ("password", "salt"), and the
    // record every earlier version shipped still opens.
    void keyDerivation_data() {
        // Each row also confirms that the shipped default record still matches the start password.
        QTest::addColumn<int>("rounds");
        QTest::addColumn<QByteArray>("key");
        QTest::newRow("1 round") << 1
                                 << QByteArray("120fb6cffcf8b32c43e7225256c4f837"
                                               "a86548c92ccc35480805987cb70be17b");
        QTest::newRow("2 rounds") << 2
                                  << QByteArray("ae4d0c95af6b46d32d0adff928f06dd0"
                                                "2a303f8ef3c251dfd6e2d85a95474c43");
        QTest::newRow("4096 rounds") << 4096
                                     << QByteArray("c5e478d59288c841aa530db6845c4c8d"
                                                   "962893a001ce4e11a4963873aa98134a");
    }
    void keyDerivation() {
        QFETCH(int, rounds);
        QFETCH(QByteArray, key);
        // derivedKey returns raw bytes; they are compared as hex to the expected vectors.
        QCOMPARE(teacheraccount::derivedKey("password", "salt", rounds).toHex(), key);
        QVERIFY(teacheraccount::matches(teacheraccount::defaultRecord(), defaultPassword()));
    }

    // As the rows show, a record reads pbkdf2-sha256$rounds$salt$key, with a 32-hex-digit salt and
    // a 64-hex-digit key. 99,999 rounds is too few and 10,000,000 too many, while 1,000,000 is
    // accepted, so the upper bound is inclusive. Truncating or dropping one hex digit counts as
    // damage or a foreign format.
    void records_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("problem");
        const QString salt = QStringLiteral("00ff00ff00ff00ff00ff00ff00ff00ff");
        const QString key = QString(64, QLatin1Char('a'));
        QTest::newRow("fresh") << teacheraccount::hashed(teachers) << "";
        QTest::newRow("empty") << "" << "leer, abgeschnitten";
        QTest::newRow("plain password") << "Kreide12" << "fremden Format";
        QTest::newRow("other scheme") << "md5$100000$00ff$00ff" << "fremden Format";
        QTest::newRow("truncated") << teacheraccount::hashed(teachers).chopped(10)
                                   << "beschädigt";
        QTest::newRow("odd hex") << "pbkdf2-sha256$100000$" + salt + "$" + key.chopped(1)
                                 << "fremden Format";
        QTest::newRow("cheap rounds") << "pbkdf2-sha256$99999$" + salt + "$" + key
                                      << "99.999 Rechenrunden, erlaubt sind 100.000 bis 1.000.000";
        QTest::newRow("ten million rounds") << "pbkdf2-sha256$10000000$" + salt + "$" + key
                                            << "10.000.000 Rechenrunden";
        QTest::newRow("most rounds") << "pbkdf2-sha256$1000000$" + salt + "$" + key << "";
    }
    // A record with any problem must not match even its own text, so a broken record is never read
    // as a plain password.
    void records() {
        QFETCH(QString, record);
        QFETCH(QString, problem);
        const QString said = teacheraccount::recordProblem(record);
        QVERIFY2(problem.isEmpty() ? said.isEmpty() : said.contains(problem), qPrintable(said));
        if (!problem.isEmpty())
            QVERIFY(!teacheraccount::matches(record, record));
    }

    // The rules shown by the rows: the old password must match with case; the new one needs at
    // least 6 characters and must equal the repetition; and it must not be the start password.
    void changePassword_data() {
        QTest::addColumn<QString>("oldPassword");
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("repeated");
        QTest::addColumn<QString>("problem");
        const QString right = defaultPassword();
        QTest::newRow("changed") << right << "Kreide12" << "Kreide12" << "";
        QTest::newRow("six characters are enough") << right << "abcdef" << "abcdef" << "";
        QTest::newRow("wrong old password")
            << "Tafelkreide8" << "Kreide12" << "Kreide12" << "bisherige Passwort stimmt nicht";
        QTest::newRow("old password in other case")
            << right.toLower() << "Kreide12" << "Kreide12" << "bisherige Passwort stimmt nicht";
        QTest::newRow("mismatch") << right << "Kreide12" << "Kreide13" << "nicht gleich";
        QTest::newRow("too short") << right << "abcde" << "abcde" << "mindestens 6 Zeichen";
        QTest::newRow("empty") << right << "" << "" << "mindestens 6 Zeichen";
        QTest::newRow("the default again") << right << right << right << "nicht das Startpasswort";
    }
    void changePassword() {
        QFETCH(QString, oldPassword);
        QFETCH(QString, newPassword);
        QFETCH(QString, repeated);
        QFETCH(QString, problem);
        const teacheraccount::Change change = teacheraccount::change(
            teacheraccount::defaultRecord(), oldPassword, newPassword, repeated);
        QVERIFY2(problem.isEmpty() ? change.problem.isEmpty() : change.problem.contains(problem),
                 qPrintable(change.problem));
        // A record comes back only when there is no problem. It then opens with the new password
        // and never holds it in plain text.
        QCOMPARE(change.record.isEmpty(), !problem.isEmpty());
        if (problem.isEmpty()) {
            QVERIFY(teacheraccount::matches(change.record, newPassword));
            QVERIFY(!change.record.contains(newPassword));
        }
    }

    // Where the record is, and where it goes: a record an older version
    // left in the account's settings moves beside the library only from an
    // account that may change the library.
    void passwordPlaceAndMove_data() {
        QTest::addColumn<QString>("inSettings");
        // Columns after it: the password that must be refused and a fragment of the one message it
        // causes; a password that must then open, where an empty one is tried and must fail; the
        // library record afterwards (empty means no file); and whether the settings key survives.
        // In a teacher's account a settings-only record moves into the file and leaves the
        // settings. In a child's account it is neither used nor moved. An existing file, damaged
        // or not, decides over the settings.
        QTest::addColumn<QString>("inLibrary"); // "kaputt": a damaged file
        QTest::addColumn<bool>("mayChange");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("opens");
        QTest::addColumn<QString>("fileAfter");
        QTest::addColumn<bool>("settingsKept");
        QTest::newRow("settings only, teacher's account")
            << "Eigenes1" << "" << true << defaultPassword() << "Falscher" << "Eigenes1"
            << "Eigenes1" << false;
        QTest::newRow("settings only, child's account")
            << "Eigenes1" << "" << false << "Eigenes1" << "Falscher" << "" << "" << true;
        QTest::newRow("library only, child's account")
            << "" << "Gemeinsam1" << false << defaultPassword() << "Falscher" << "Gemeinsam1"
            << "Gemeinsam1" << false;
        QTest::newRow("both, the library's counts")
            << "Eigenes1" << "Gemeinsam1" << true << "Eigenes1" << "Falscher" << "Gemeinsam1"
            << "Gemeinsam1" << true;
        QTest::newRow("damaged file, a record in the settings")
            << "Eigenes1" << "kaputt" << true << "Eigenes1" << "löschen lassen" << "" << "kaputt"
            << true;
    }
    void passwordPlaceAndMove() {
        QFETCH(QString, inSettings);
        QFETCH(QString, inLibrary);
        QFETCH(bool, mayChange);
        QFETCH(QString, refused);
        QFETCH(QString, refusal);
        QFETCH(QString, opens);
        QFETCH(QString, fileAfter);
        QFETCH(bool, settingsKept);
        if (!inSettings.isEmpty())
            app->settings.setValue(teacheraccount::passwordKey, teacheraccount::hashed(inSettings));
        if (inLibrary == QLatin1String("kaputt"))
            QVERIFY(picturetree::writeFile(passwordFile(), "pbkdf2-sha256$100000$00ff"));
        else if (!inLibrary.isEmpty())
            setLibraryPassword(inLibrary);
        // Set after the records are in place, so the login sees the account type each row asks
        // for.
        app->libraryUse.mayChange = mayChange;

        QVERIFY(!logIn(refused));
        QCOMPARE(app->dialogs.calls.size(), 1);
        QVERIFY2(app->dialogs.texts().first().contains(refusal),
                 qPrintable(app->dialogs.texts().first()));
        // An empty opens tries an empty password, which must fail.
        QCOMPARE(logIn(opens), !opens.isEmpty());

        if (fileAfter == QLatin1String("kaputt"))
            QVERIFY(!place().current().problem.isEmpty());
        else if (fileAfter.isEmpty())
            QVERIFY(!QFile::exists(passwordFile()));
        else
            QVERIFY(teacheraccount::matches(libraryRecord(), fileAfter));
        QCOMPARE(app->settings.contains(teacheraccount::passwordKey), settingsKept);
    }

    // An emptied record in a child's settings brings back no default, and
    // a planted one opens nothing: only the administrator's preset counts.
    void accountSettingsNeverDecide_data() {
        QTest::addColumn<QString>("planted");
        QTest::newRow("emptied") << "";
        QTest::newRow("a record for a password of the child's choice") << "Kindpass1";
    }
    void accountSettingsNeverDecide() {
        QFETCH(QString, planted);
        // setPath sends the INI files of both scopes into the test root. The system-scope record
        // then plays the administrator's preset, and the child's user-scope record is the one
        // planted.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, app->root() + "/user");
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, app->root() + "/system");
        const auto settings = [](QSettings::Scope scope) {
            return std::make_unique<QSettings>(QSettings::IniFormat, scope,
                                               QStringLiteral("tintenfunkel"),
                                               QStringLiteral("tintenfunkel"));
        };
        settings(QSettings::SystemScope)
            ->setValue(teacheraccount::passwordKey,
                       teacheraccount::hashed(QStringLiteral("Schulnetz1")));
        const auto child = settings(QSettings::UserScope);
        const QString plantedRecord = planted.isEmpty() ? QString() : teacheraccount::hashed(planted);
        child->setValue(teacheraccount::passwordKey, plantedRecord);
        child->sync();
        app->services.settings = child.get();
        app->libraryUse.mayChange = false;

        // Neither the start password nor the child's own password opens, and both fail with the
        // plain wrong-password text.
        for (const QString &tried : {defaultPassword(), QStringLiteral("Kindpass1")}) {
            QVERIFY2(!logIn(tried), qPrintable(tried));
            QCOMPARE(app->dialogs.texts().last(), wrongPassword);
        }
        QVERIFY(logIn(QStringLiteral("Schulnetz1")));
        // Left as the child left it: ignored, not moved.
        QCOMPARE(settings(QSettings::UserScope)->value(teacheraccount::passwordKey).toString(),
                 plantedRecord);
        // Nothing moved into the library file, since this account may not change the library.
        QVERIFY(!QFile::exists(passwordFile()));
        // child is destroyed when this slot returns, so the app must stop pointing at it before
        // then.
        app->services.settings = &app->settings;
    }

    // Whatever is wrong with the file, no login: not the default password,
    // not the last good one, and no key is derived for a record that asks
    // for too many rounds.
    void damagedPasswordFileRefusesTheLogin_data() {
        // Each row holds a file that must block every login: empty, cut short, foreign format, too
        // many rounds, or a folder standing where the file belongs.
        QTest::addColumn<QByteArray>("content"); // "ORDNER": a folder in its place
        QTest::addColumn<QString>("said");
        QTest::newRow("empty") << QByteArray() << "nicht brauchbar";
        QTest::newRow("truncated") << QByteArray("pbkdf2-sha256$100000$5d1c0a7e93b24f6a8e01c4d2")
                                   << "nicht brauchbar";
        QTest::newRow("foreign format") << QByteArray("$2y$10$abcdefghijklmnopqrstuv")
                                        << "fremden Format";
        QTest::newRow("ten million rounds")
            << QByteArray("pbkdf2-sha256$10000000$5d1c0a7e93b24f6a8e01c4d27b9f3a61$"
                          "5a9f178832cff7bbca4cb672da4de8b5e4bbe654f2bb8e585332338bd0e4baa9\n")
            << "10.000.000 Rechenrunden";
        QTest::newRow("unreadable") << QByteArray("ORDNER") << "kann nicht gelesen werden";
    }
    void damagedPasswordFileRefusesTheLogin() {
        QFETCH(QByteArray, content);
        QFETCH(QString, said);
        if (content == "ORDNER")
            QVERIFY(QDir().mkpath(passwordFile()));
        else
            QVERIFY(picturetree::writeFile(passwordFile(), content));
        // Both the start password and the teacher's password are tried, with the call list cleared
        // each time so each attempt must give exactly one message. That message names the file's
        // native path and the way back to the start password. The login closes and no change
        // dialog appears.
        for (const QString &tried : {defaultPassword(), teachers}) {
            app->dialogs.calls.clear();
            QVERIFY(!logIn(tried));
            QCOMPARE(app->dialogs.calls.size(), 1);
            const QString text = app->dialogs.calls.first().text;
            QVERIFY2(text.contains(said), qPrintable(text));
            QVERIFY(text.contains(QDir::toNativeSeparators(passwordFile())));
            QVERIFY(text.contains(QStringLiteral("löschen lassen; dann gilt wieder das "
                                                 "Startpasswort, das sofort geändert werden muss")));
            QVERIFY(!app->screens.isLoaded(ScreenId::Login));
            QVERIFY(!passwordDialog());
        }
    }

    // No library file exists yet, so the start password is in force. The right start password
    // returns false because it opens the change dialog instead of the manager, and the login stays
    // open behind it.
    void defaultPasswordMustBeChangedFirst() {
        QVERIFY(!logIn(defaultPassword()));
        QVERIFY(app->screens.isVisible(ScreenId::Login));
        QDialog *dialog = passwordDialog();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Passwort ändern"));
        QVERIFY(dialog->findChild<QLabel *>(QStringLiteral("lblstartpasswort")));
        // Today's fields, in today's order, the caret in the first.
        QList<QLineEdit *> boxes;
        for (const char *name : {"txtaltespasswort", "txtneuespasswort", "txtwiederholung"})
            boxes << dialog->findChild<QLineEdit *>(QString::fromLatin1(name));
        QCOMPARE(dialog->focusWidget(), boxes[0]);
        QVERIFY(boxes[0]->y() < boxes[1]->y() && boxes[1]->y() < boxes[2]->y());
        QCOMPARE(boxes[0]->nextInFocusChain(), boxes[1]);

        // Choosing the start password again is refused with a message, and the dialog stays open.
        fillPasswordDialog(defaultPassword(), defaultPassword(), defaultPassword());
        QVERIFY(dialog->isVisible());
        QVERIFY(!app->screens.isVisible(ScreenId::Manager));
        QVERIFY(app->dialogs.texts().last().contains(QStringLiteral("nicht das Startpasswort")));

        // A valid change opens the manager and writes a record for the new password into the file
        // with mode 664. It leaves nothing in the settings, and afterwards the start password
        // gives only the plain wrong-password message.
        fillPasswordDialog(defaultPassword(), teachers, teachers);
        QVERIFY(app->screens.isVisible(ScreenId::Manager));
        QVERIFY(!app->screens.isLoaded(ScreenId::Login));
        QVERIFY(teacheraccount::matches(libraryRecord(), teachers));
        QCOMPARE(fileMode(passwordFile()), QStringLiteral("664"));
        QVERIFY(!app->settings.contains(teacheraccount::passwordKey));

        QVERIFY(!logIn(defaultPassword()));
        QCOMPARE(app->dialogs.texts().last(), wrongPassword);
        QVERIFY(logIn(teachers));
    }

    void cancellingTheChangeClosesTheLogin() {
        QVERIFY(!logIn(defaultPassword()));
        // Cancelling the forced change closes the login as well, without opening the manager or
        // writing any file.
        passwordDialog()->findChild<QPushButton *>(QStringLiteral("cmdabbrechen"))->click();
        TestApp::settle();
        QVERIFY(!app->screens.isLoaded(ScreenId::Login));
        QVERIFY(!app->screens.isVisible(ScreenId::Manager));
        QVERIFY(app->screens.isVisible(ScreenId::Start));
        QVERIFY(!QFile::exists(passwordFile()));
    }

    // In an account that may not change the library, the start password brings one message instead
    // of the change dialog. It carries the read-only notice and mentions the start password.
    void defaultPasswordInAnAccountThatMayNotChangeTheLibrary() {
        app->libraryUse.mayChange = false;
        QVERIFY(!logIn(defaultPassword()));
        QVERIFY(!app->screens.isLoaded(ScreenId::Login));
        QVERIFY(!passwordDialog());
        QCOMPARE(app->dialogs.calls.size(), 1);
        const QString text = app->dialogs.calls.first().text;
        QVERIFY2(text.contains(LibraryUse::readOnlyNotice(app->root())), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Startpasswort")));
        QVERIFY(!QFile::exists(passwordFile()));
    }

    // Two stores of the same password differ, which shows a fresh salt each time. Both use 100000
    // rounds, neither holds the password, and both match it.
    void storedFileIsSaltedAndNotThePassword() {
        setLibraryPassword(teachers);
        const QString first = libraryRecord();
        setLibraryPassword(teachers);
        const QString second = libraryRecord();
        QVERIFY(first != second);
        for (const QString &record : {first, second}) {
            QVERIFY(record.startsWith(QStringLiteral("pbkdf2-sha256$100000$")));
            QVERIFY(!record.contains(teachers));
            QVERIFY(teacheraccount::matches(record, teachers));
        }
        // One line, and nothing left beside it.
        QFile file(passwordFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Exactly one line ending in a newline, and passwort is the only file in the root, so no
        // temporary file was left behind.
        QCOMPARE(file.readAll(), (second + QLatin1Char('\n')).toUtf8());
        QCOMPARE(QDir(app->root()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("passwort")});
    }

    void unwritableLibraryKeepsTheOldPassword() {
        const QString record = teacheraccount::hashed(teachers);
        // Without change permission, store returns the read-only notice unchanged.
        const QString readOnly = PasswordPlace(app->root(), false, nullptr).store(record);
        QCOMPARE(readOnly, LibraryUse::readOnlyNotice(app->root()));
        // A library whose folder is a regular file can never be written.
        const QString blocker = app->root() + QStringLiteral("/kein-ordner");
        QVERIFY(picturetree::writeFile(blocker, "x"));
        // A regular file used as the library folder makes the write fail. The message says the old
        // password stays in force, and nothing is written in the real root.
        const QString said = PasswordPlace(blocker, true, nullptr).store(record);
        QVERIFY2(said.contains(QStringLiteral("kann nicht geschrieben werden")), qPrintable(said));
        QVERIFY(said.contains(QStringLiteral("bisherige Passwort gilt weiter")));
        QVERIFY(!QFile::exists(passwordFile()));
    }

    void changedInTheManagerThenLoggedInAgain() {
        setLibraryPassword(teachers);
        QVERIFY(logIn(teachers));
        Screen *manager = app->screens.instance(ScreenId::Manager);
        // The manager's menu action opens the same change dialog. A mismatched repetition warns
        // and keeps it open; a valid change reports with an information message and closes it.
        manager->window()->findChild<QAction *>(QStringLiteral("mnupasswort"))->trigger();
        fillPasswordDialog(teachers, QStringLiteral("Kreide21"), QStringLiteral("Kreide22"));
        QVERIFY(passwordDialog()->isVisible());
        QCOMPARE(app->dialogs.calls.last().icon, Dialogs::Icon::Warning);
        fillPasswordDialog(teachers, QStringLiteral("Kreide21"), QStringLiteral("Kreide21"));
        QVERIFY(!passwordDialog() || !passwordDialog()->isVisible());
        QCOMPARE(app->dialogs.calls.last().icon, Dialogs::Icon::Information);

        // After the change, the old password is refused and the new one opens.
        QVERIFY(!logIn(teachers));
        QVERIFY(logIn(QStringLiteral("Kreide21")));
    }

    // The second row is the built program under TF_BINARY_DIR; it is skipped when that file is
    // absent.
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
        // QString literals can sit in a binary as UTF-16, so the search looks for both UTF-16 and
        // UTF-8 forms. Finding the login's own title in UTF-16 shows the search can see such
        // texts.
        const auto utf16 = [](const QString &s) {
            return QByteArray(reinterpret_cast<const char *>(s.utf16()), s.size() * 2);
        };
        // The login's own texts are found, so the search does see them.
        QVERIFY(bytes.contains(utf16(QStringLiteral("Falsche Eingabe !"))));
        const QString p = defaultPassword();
        QVERIFY(!bytes.contains(p.toUtf8()));
        QVERIFY(!bytes.contains(utf16(p)));
    }
};

// The full application main is used because the tests create and show widgets.
QTEST_MAIN(TestLogin)
#include "test_login.moc"
