/*
 * Checks the start screen as the program shows it, on a fresh TestApp for each test. init
 * registers every real screen, puts Stub screens in for the ones the start screen opens, and shows
 * the start screen, so each test begins from the same visible window. The tests find widgets and
 * menu actions by object name through control(), act on them, and then read the result from the
 * app's screens, from app.speech (which records what was said and prepared), from its settings and
 * from its ended flag. Stub only counts loads, which lets a test tell a screen brought to the
 * front from one loaded again.
 */
#include "testapp.h"

#include "app/spokenwords.h"
#include "app/twips.h"
#include "program/allscreens.h"
#include "program/startscreen.h"

#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

namespace {
// Stands in for a screen the test only needs to see opened.
class Stub : public Screen {
public:
    Stub(Screens &s, ScreenId id)
        : Screen(s, id) {}
    // Counted by onLoad; entriesOpenTheirScreens expects 1 after two triggers, so a second show
    // must not load the screen again.
    int loads = 0;

protected:
    // A fixed 1500 by 1500 twip client area gives the window a size; no test here reads the stub's
    // layout.
    void build(ScreenWindow &w) override { w.setClientTwips(1500, 1500); }
    void onLoad() override { ++loads; }
};
} // namespace

class TestStartScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<TestApp> app;
    // Fetched from the registry on every call, so a test that releases the start screen and shows
    // it again works on the new instance.
    StartScreen *start() { return app->screens.get<StartScreen>(ScreenId::Start); }
    QWidget *window() { return start()->window(); }

private Q_SLOTS:
    void init() {
        app = std::make_unique<TestApp>();
        registerAllScreens(app->screens);
        // These stubs are registered after registerAllScreens for the ids the start screen can
        // open; entriesOpenTheirScreens casts those instances to Stub to read their load count.
        for (ScreenId id :
             {ScreenId::game(Language::German, 1), ScreenId::game(Language::English, 1),
              ScreenId(ScreenId::Intro), ScreenId(ScreenId::Login), ScreenId(ScreenId::About),
              ScreenId(ScreenId::GameInstructions)})
            app->screens.registerScreen(id,
                                        [id](Screens &s) { return std::make_unique<Stub>(s, id); });
        // Every test starts with the start screen already shown, and init fails the test if show
        // returns false.
        QVERIFY(app->screens.show(ScreenId::Start));
    }

    void windowAsLaidOut() {
        auto *w = start()->window();
        QCOMPARE(w->windowTitle(), QStringLiteral("Tintenfunkel"));
        // This is the client area at the default factor of 1.0, where 15 twips make one pixel.
        QCOMPARE(w->centralWidget()->size(), QSize(539, 444));
        QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(w->windowFlags() & Qt::WindowMinimizeButtonHint));
        auto *deutsch = start()->control<QPushButton>(QStringLiteral("cmdDeutsch"));
        auto *englisch = start()->control<QPushButton>(QStringLiteral("cmdEnglisch"));
        QCOMPARE(deutsch->text(), QStringLiteral("Deutsch"));
        QCOMPARE(englisch->text(), QStringLiteral("Englisch"));
        QCOMPARE(twips::rect(deutsch), QRect(360, 3240, 1815, 495));
        // The pixels are the twips divided by 15: 360 / 15 = 24, 3240 / 15 = 216, 1815 / 15 = 121
        // and 495 / 15 = 33.
        QCOMPARE(deutsch->geometry(), QRect(24, 216, 121, 33));
        QCOMPARE(twips::rect(englisch), QRect(5880, 3240, 1815, 495));
        QCOMPARE(deutsch->nextInFocusChain(), englisch);
        for (const char *name :
             {"imgbild", "Image14(0)", "Image14(1)", "Image1", "Image13", "Image10"})
            QVERIFY2(start()->control(QString::fromLatin1(name)), name);
    }

    void menusInOrder() {
        QMenuBar *bar = start()->window()->menuBar();
        QStringList titles;
        for (QAction *a : bar->actions())
            titles << a->text();
        QCOMPARE(titles, (QStringList{"&Spiel", "&Sprache", "&Ansicht", "&Login", "&?"}));
        // Lists a menu's visible actions as text=objectName, with "-" as the text of a separator,
        // so hidden entries such as the speech-state line in Sprache stay out of the list.
        const auto entries = [&](const char *menu) {
            QStringList out;
            for (QAction *a : start()->control<QMenu>(QString::fromLatin1(menu))->actions())
                if (a->isVisible())
                    out << (a->isSeparator() ? QStringLiteral("-") : a->text()) + QLatin1Char('=') +
                               a->objectName();
            return out;
        };
        QCOMPARE(entries("Spiel"),
                 (QStringList{"&Intro=Intro", "&Ton=Ton", "-=Strich3", "&Beenden=Beenden"}));
        QCOMPARE(entries("Sprache"),
                 (QStringList{"&Deutsch=Deutsch", "-=Strich2", "&Englisch=Englisch", "-=Strich4",
                              "Übersetzen Deutsch → Englisch=UebersetzenDE",
                              "Übersetzen Englisch → Deutsch=UebersetzenED", "-=Strich5"}));
        QCOMPARE(entries("Ansicht"), (QStringList{"&Größe=Groesse", "&Vollbild=Vollbild"}));
        // Groesse is the submenu under Ansicht, looked up by its own object name.
        QCOMPARE(entries("Groesse"),
                 (QStringList{"100 %=Groesse100", "125 %=Groesse125", "150 %=Groesse150",
                              "200 %=Groesse200", "An den Bildschirm anpassen=GroesseAnpassen"}));
        QCOMPARE(entries("Login"), (QStringList{"&Mentor=Mentor"}));
        QCOMPARE(entries("Hilfe"),
                 (QStringList{"&Info=Info", "-=Strich1", "&Anleitung=Anleitung"}));
    }

    // While speech fails the "Sprache" menu says so, and only then.
    void speechStateInTheSpracheMenu() {
        auto *menu = start()->control<QMenu>(QStringLiteral("Sprache"));
        auto *silent = start()->control<QAction>(QStringLiteral("KeineTonausgabe"));
        // Emitting aboutToShow runs whatever the menu does before it opens, so the visibility read
        // afterwards is what the user would see.
        const auto opened = [&] {
            Q_EMIT menu->aboutToShow();
            return silent->isVisible();
        };
        QVERIFY(!opened());
        // With app.speech reporting that speech does not work, the next opening shows the line,
        // disabled.
        app->speech.working = false;
        QVERIFY(opened());
        QCOMPARE(silent->text(), QStringLiteral("Sprache: keine Tonausgabe"));
        QVERIFY(!silent->isEnabled());
        app->speech.working = true;
        QVERIFY(!opened());
    }

    // Speech starts in the background once the start screen is up, for
    // both languages; not while the sound is off, but as it is switched on.
    void speechWarmsUpOnceShown() {
        // Warm-up happens in the background, so pending events run before prepared is read; it
        // must then hold German and British English in that order.
        TestApp::settle();
        const QList<QLocale> both{QLocale(QLocale::German, QLocale::Germany),
                                  QLocale(QLocale::English, QLocale::UnitedKingdom)};
        QCOMPARE(app->speech.prepared, both);

        auto *ton = start()->control<QAction>(QStringLiteral("Ton"));
        // Sound off, then the start screen released and shown again: a newly built screen with the
        // sound off must prepare nothing.
        ton->trigger();
        app->speech.prepared.clear();
        app->screens.release(ScreenId::Start);
        QVERIFY(app->screens.show(ScreenId::Start));
        TestApp::settle();
        QVERIFY(app->speech.prepared.isEmpty());
        // Switching the sound back on prepares both languages at once, without another settle.
        start()->control<QAction>(QStringLiteral("Ton"))->trigger();
        QCOMPARE(app->speech.prepared, both);
    }

    void entriesOpenTheirScreens_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("screen");
        QTest::newRow("button Deutsch")
            << "cmdDeutsch" << ScreenId(ScreenId::game(Language::German, 1)).index();
        QTest::newRow("button Englisch")
            << "cmdEnglisch" << ScreenId(ScreenId::game(Language::English, 1)).index();
        QTest::newRow("menu Deutsch")
            << "Deutsch" << ScreenId(ScreenId::game(Language::German, 1)).index();
        QTest::newRow("menu Englisch")
            << "Englisch" << ScreenId(ScreenId::game(Language::English, 1)).index();
        QTest::newRow("Intro") << "Intro" << ScreenId(ScreenId::Intro).index();
        QTest::newRow("Mentor") << "Mentor" << ScreenId(ScreenId::Login).index();
        QTest::newRow("Info") << "Info" << ScreenId(ScreenId::About).index();
        QTest::newRow("Anleitung") << "Anleitung" << ScreenId(ScreenId::GameInstructions).index();
    }
    void entriesOpenTheirScreens() {
        QFETCH(QString, control);
        QFETCH(int, screen);
        // The data rows carry the screen as its index, and at turns that index back into a
        // ScreenId.
        const auto id = ScreenId::at(screen);
        const auto trigger = [&] {
            if (auto *b = start()->control<QPushButton>(control))
                b->click();
            else
                start()->control<QAction>(control)->trigger();
        };
        trigger();
        QVERIFY(app->screens.isVisible(id));
        trigger(); // shown again: brought to the front, not loaded again
        // The cast relies on the instance being the Stub registered in init for this id.
        QCOMPARE(dynamic_cast<Stub *>(app->screens.instance(id))->loads, 1);
        // Opening another screen leaves the start screen visible beside it.
        QVERIFY(app->screens.isVisible(ScreenId::Start));
    }

    void tonSwitchesTheSpokenWordsAndIsRemembered() {
        const auto ton = [&] { return start()->control<QAction>(QStringLiteral("Ton")); };
        const auto sayHund = [&] {
            // A SpokenWords made on the app's services; with Ton off its word shows up as a stop,
            // as the expected lines show.
            SpokenWords(app->services).sayWord(QStringLiteral("Hund"), Language::German);
        };
        QVERIFY(ton()->isCheckable());
        QVERIFY(ton()->isChecked());
        sayHund();
        ton()->trigger();
        QVERIFY(!ton()->isChecked());
        sayHund();
        QCOMPARE(app->speech.lines(), (QStringList{"Hund de_DE", "stop"}));

        // A new start screen on settings read afresh from disk.
        app->settings.sync();
        // sync writes the switch to disk first, so the QSettings read from the same file sees Ton
        // off; the services point at reread until the last line puts app->settings back, which has
        // to happen before reread goes out of scope.
        QSettings reread(app->settings.fileName(), QSettings::IniFormat);
        app->services.settings = &reread;
        app->screens.release(ScreenId::Start);
        QVERIFY(app->screens.show(ScreenId::Start));
        QVERIFY(!ton()->isChecked());
        ton()->trigger();
        QVERIFY(ton()->isChecked());
        sayHund();
        QCOMPARE(app->speech.lines().last(), QStringLiteral("Hund de_DE"));
        app->services.settings = &app->settings;
    }

    void beendenEndsAtOnce() {
        // A game screen is opened first, so Beenden is seen to unload every loaded screen, not
        // only the start screen.
        start()->control<QPushButton>(QStringLiteral("cmdDeutsch"))->click();
        start()->control<QAction>(QStringLiteral("Beenden"))->trigger();
        QVERIFY(app->ended);
        QCOMPARE(app->screens.loadedCount(), 0);
    }

    void closingStartWithGameOpenKeepsRunning() {
        start()->control<QPushButton>(QStringLiteral("cmdEnglisch"))->click();
        // Closing the start screen while the English game window is open does not end the app;
        // closing that last window does.
        start()->window()->close();
        TestApp::settle();
        QVERIFY(!app->ended);
        app->screens.instance(ScreenId::game(Language::English, 1))->window()->close();
        TestApp::settle();
        QVERIFY(app->ended);
    }

    void worksWithoutAnyPictureLibrary() {
        // The temporary working folder has no Pics at all.
        QVERIFY(!QFileInfo::exists(app->root() + QStringLiteral("/Pics")));
        QVERIFY(app->screens.isVisible(ScreenId::Start));
        // The German game here is a Stub, so the click checks only that the start screen stays up
        // without a Pics folder.
        start()->control<QPushButton>(QStringLiteral("cmdDeutsch"))->click();
        QVERIFY(app->screens.isVisible(ScreenId::Start));
    }
};

QTEST_MAIN(TestStartScreen)
#include "test_startscreen.moc"
