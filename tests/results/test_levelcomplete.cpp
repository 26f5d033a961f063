/*
 * Drives the level-complete result screens inside a TestApp whose game screens are StubGameScreen
 * objects registered for each language and level. Before every test, init builds a new app,
 * registers the start screen, the result screens and the stubs, and shows the start screen.
 * finishLevel repeats what a game does when a level ends: it shows the level's game, copies that
 * game's background into the LevelResult, opens the level-complete screen with it and unloads the
 * game. Tests then look up controls by object name through control() and click cmdweiter to see
 * what the next game or the certificate receives. Row-driven tests take their screens from
 * levelCompleteSpecs.
 */
#include "stubscreens.h"
#include "testapp.h"

#include "app/screens.h"
#include "program/startscreen.h"
#include "results/levelcompletelayout.h"
#include "results/resultscreens.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using std::chrono::seconds;

namespace {
// Maps a level-complete id to the game id with the same language and level, which is the screen
// that opens it and that finishLevel shows and unloads.
ScreenId gameOf(ScreenId levelComplete) {
    return ScreenId::game(levelComplete.language(), levelComplete.level());
}
} // namespace

class TestLevelComplete : public QObject {
    Q_OBJECT

    std::unique_ptr<TestApp> app;

    // One factory is registered for each language and each level from 1 to ScreenId::levels.
    // withPicture is captured by value, so it decides whether stub games built later carry a
    // background.
    void useGameStubs(bool withPicture) {
        for (const Language language : {Language::German, Language::English}) {
            for (int level = 1; level <= ScreenId::levels; ++level) {
                const ScreenId id = ScreenId::game(language, level);
                app->screens.registerScreen(id, [id, withPicture](Screens &s) {
                    return std::make_unique<StubGameScreen>(s, id, withPicture);
                });
            }
        }
    }
    // Gives null when the instance is not a StubGameScreen, and also when instance() returns null,
    // since dynamic_cast of a null pointer is null.
    StubGameScreen *game(ScreenId id) {
        return dynamic_cast<StubGameScreen *>(app->screens.instance(id));
    }
    // T defaults to QWidget so the result can be compared directly with focusWidget(). A screen
    // that is not loaded yields nullptr instead of being dereferenced.
    template <class T = QWidget> T *control(ScreenId id, const char *name) {
        Screen *s = app->screens.instance(id);
        return s ? s->control<T>(QString::fromUtf8(name)) : nullptr;
    }
    // As the game screen does it: open the level-complete screen with the
    // level's result and its background, then unload. The background handed over.
    Picture finishLevel(ScreenId screen, LevelResult result) {
        app->screens.show(gameOf(screen));
        // The background is read while the game is still loaded and shown, before it is unloaded
        // two lines below.
        result.background = game(gameOf(screen))->background();
        app->screens.open(screen, result);
        app->screens.unload(gameOf(screen));
        // Called after every step whose effects the tests inspect next.
        TestApp::settle();
        return result.background;
    }
    // Only the time is set; every other field of the result keeps its default.
    static LevelResult finished(int secs) {
        LevelResult result;
        result.time = seconds(secs);
        return result;
    }
    // Adds one row per level-complete spec, named after its screen, for the tests that must hold
    // on every such screen.
    void addScreens() {
        QTest::addColumn<ScreenId>("screen");
        for (const LevelCompleteSpec &spec : levelCompleteSpecs())
            QTest::newRow(qPrintable(spec.screen.name())) << spec.screen;
    }

private Q_SLOTS:
    // Qt Test runs init before each test function, so every test starts from a new app showing
    // Start; the previous app is destroyed when the unique_ptr is reassigned.
    void init() {
        app = std::make_unique<TestApp>();
        app->screens.registerScreen(ScreenId::Start,
                                    [](Screens &s) { return std::make_unique<StartScreen>(s); });
        registerResultScreens(app->screens);
        useGameStubs(true);
        QVERIFY(app->screens.show(ScreenId::Start));
    }

    // The time is shown as H:MM:SS. For example, 3723 s is 1 h, 2 min and 3 s. For 25 h 5 s =
    // 90005 s, the hours wrap at 24: 90005 - 86400 = 3605 s, shown as 1:00:05.
    void showsLevelTime_data() {
        QTest::addColumn<int>("secs");
        QTest::addColumn<QString>("shown");
        QTest::newRow("zero") << 0 << "0:00:00";
        QTest::newRow("59 s") << 59 << "0:00:59";
        QTest::newRow("1 h 2 min 3 s") << 3723 << "1:02:03";
        QTest::newRow("25 h 5 s keeps the time of day") << 25 * 3600 + 5 << "1:00:05";
    }
    void showsLevelTime() {
        QFETCH(int, secs);
        QFETCH(QString, shown);
        const ScreenId screen = ScreenId::levelComplete(Language::German, 1);
        finishLevel(screen, finished(secs));
        QCOMPARE(control<QLabel>(screen, "gebrauchteZeit")->text(), shown);
    }

    // Each screen shows its level's time and background object, opens with
    // the button focused, and hands the next screen the run with its own
    // level's time in it and every other time as it was.
    void handsOnTheRunWithItsLevel_data() { addScreens(); }
    void handsOnTheRunWithItsLevel() {
        QFETCH(ScreenId, screen);
        const LevelCompleteSpec &spec = levelCompleteSpec(screen);
        // 754 s is 12 min 34 s, which is the "0:12:34" expected below.
        LevelResult result = finished(754);
        // Every level of both languages starts at 7 s, so the check after the click can tell this
        // screen's own level, overwritten with 754 s, from all the others.
        for (const Language language : {Language::German, Language::English}) {
            for (int level = 1; level <= ScreenId::levels; ++level)
                result.run.times.setLevel(language, level, seconds(7));
        }
        const Picture background = finishLevel(screen, result);
        QVERIFY(background);
        QCOMPARE(control<ImageBox>(screen, "imgbg")->picture(), background);
        ScreenWindow *w = app->screens.instance(screen)->window();
        QCOMPARE(w->windowTitle(), QString::fromUtf8(spec.title));
        QCOMPARE(control<QLabel>(screen, "lblwin")->text(), QString::fromUtf8(spec.title));
        QCOMPARE(control<QLabel>(screen, "gebrauchteZeit")->text(), "0:12:34");
        QCOMPARE(w->focusWidget(), control(screen, "cmdweiter"));

        control<QPushButton>(screen, "cmdweiter")->click();
        TestApp::settle();
        // Level 3 leads to the certificate rather than to a next game.
        if (screen.level() == 3) {
            // 7 + 7 + 754 seconds on the certificate.
            QCOMPARE(control<QLabel>(ScreenId::certificate(screen.language()), "lblZeit")->text(),
                     "0:12:48");
            return;
        }
        // The stub game of the following level holds the run it was opened with.
        const RunTimes &times =
            game(ScreenId::game(screen.language(), screen.level() + 1))->run.times;
        for (const Language language : {Language::German, Language::English}) {
            for (int level = 1; level <= ScreenId::levels; ++level) {
                const bool own = language == screen.language() && level == screen.level();
                QCOMPARE(times.level(language, level), seconds(own ? 754 : 7));
            }
        }
    }

    void bannerStaysEmptyWithoutBackground() {
        // Called after init has already registered stubs with a picture; the test expects the
        // level-complete banner to stay empty.
        useGameStubs(false);
        const ScreenId screen = ScreenId::levelComplete(Language::German, 1);
        finishLevel(screen, finished(30));
        QVERIFY(!control<ImageBox>(screen, "imgbg")->picture());
    }

    void buttonOpensNextLevelFreshly_data() {
        QTest::addColumn<ScreenId>("screen");
        for (const LevelCompleteSpec &spec : levelCompleteSpecs()) {
            // Screens with a name entry are left out; those lead to the certificate and are
            // covered by levelThreePassesNameAsTyped.
            if (!spec.nameEntry)
                QTest::newRow(qPrintable(spec.screen.name())) << spec.screen;
        }
    }
    void buttonOpensNextLevelFreshly() {
        QFETCH(ScreenId, screen);
        const ScreenId next = ScreenId::game(screen.language(), screen.level() + 1);
        // The next level was played before: it must load anew, not reappear.
        QVERIFY(app->screens.load(next));
        app->screens.unload(next);
        // Closing the game screen is the game's job, but it may not have happened.
        QVERIFY(app->screens.show(gameOf(screen)));
        // Unlike finishLevel, the game is left loaded here; the button must unload it anyway, as
        // the checks below show.
        app->screens.open(screen, finished(1));

        control<QPushButton>(screen, "cmdweiter")->click();
        TestApp::settle();
        QVERIFY(!app->screens.isLoaded(screen));
        QVERIFY(!app->screens.isLoaded(gameOf(screen)));
        QVERIFY(app->screens.isVisible(next));
        QCOMPARE(game(next)->loads, 2);
        // Moving on to the next level must not end the application.
        QVERIFY(!app->ended);
    }

    // The name reaches the certificate exactly as typed, with the run's
    // three level times added up.
    void levelThreePassesNameAsTyped_data() {
        QTest::addColumn<ScreenId>("screen");
        QTest::addColumn<QString>("name");
        for (ScreenId s : {ScreenId::levelComplete(Language::German, 3),
                           ScreenId::levelComplete(Language::English, 3)}) {
            const QString n = s.name() + QLatin1Char(' ');
            QTest::newRow(qPrintable(n + "empty")) << s << QString();
            QTest::newRow(qPrintable(n + "spaces kept")) << s << QStringLiteral("  Jörg Müller ");
            QTest::newRow(qPrintable(n + "markup stays text")) << s << QStringLiteral("<b>Ali</b>");
        }
        // 40000 characters is more than QLineEdit's default maxLength of 32767, so the name only
        // arrives whole if the screen lifts that limit.
        QTest::newRow("longer than a line edit's default limit")
            << ScreenId::levelComplete(Language::English, 3) << QString(40000, QLatin1Char('x'));
    }
    void levelThreePassesNameAsTyped() {
        QFETCH(ScreenId, screen);
        QFETCH(QString, name);
        const LevelCompleteSpec &spec = levelCompleteSpec(screen);
        // 945 + 600 + 750 = 2295 s, which is 38 min 15 s and gives "0:38:15" on the certificate.
        LevelResult result = finished(945);
        result.run.times.setLevel(screen.language(), 1, seconds(600));
        result.run.times.setLevel(screen.language(), 2, seconds(750));
        finishLevel(screen, result);

        // The box's object name comes from the spec. The box must start empty.
        auto *box = control<QLineEdit>(screen, spec.nameEntry->box);
        QVERIFY(box->text().isEmpty());
        box->setText(name);
        control<QPushButton>(screen, "cmdweiter")->click();
        TestApp::settle();

        const ScreenId certificate = ScreenId::certificate(screen.language());
        const bool german = screen.language() == Language::German;
        QVERIFY(!app->screens.isLoaded(screen));
        QVERIFY(app->screens.isVisible(certificate));
        // The German certificate names its label "lblname", the English one "lblname1".
        QCOMPARE(control<QLabel>(certificate, german ? "lblname" : "lblname1")->text(), name);
        QCOMPARE(control<QLabel>(certificate, "lblZeit")->text(), QStringLiteral("0:38:15"));
    }

    // Return is pressed on the focused cmdweiter button without anything being typed, so the
    // certificate gets an empty name.
    void enterOnLevelThreeGoesToCertificateWithEmptyName() {
        const ScreenId screen = ScreenId::levelComplete(Language::German, 3);
        finishLevel(screen, finished(5));
        QWidget *focus = app->screens.instance(screen)->window()->focusWidget();
        QCOMPARE(focus, control(screen, "cmdweiter"));
        QTest::keyClick(focus, Qt::Key_Return);
        TestApp::settle();
        QVERIFY(app->screens.isVisible(ScreenId::certificate(Language::German)));
        QCOMPARE(control<QLabel>(ScreenId::certificate(Language::German), "lblname")->text(),
                 QString());
    }

    // Closing the window must unload the level-complete screen without loading the next English
    // game (level 3), and must return to Start.
    void closeBoxLeavesTheStartScreen() {
        const ScreenId screen = ScreenId::levelComplete(Language::English, 2);
        finishLevel(screen, finished(5));
        app->screens.instance(screen)->window()->close();
        TestApp::settle();
        QVERIFY(!app->screens.isLoaded(screen));
        QVERIFY(!app->screens.isLoaded(ScreenId::game(Language::English, 3)));
        QVERIFY(app->screens.isVisible(ScreenId::Start));
    }
};

QTEST_MAIN(TestLevelComplete)
#include "test_levelcomplete.moc"
