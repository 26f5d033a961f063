/*
 * Tests the screen manager with a ProbeScreen registered for every ScreenId. Each probe counts its
 * loads, adds its end to the test's counter and keeps one own variable. The tests cover show, get,
 * unload, release, hide and endProgram. Unload keeps the screen object and its variables but drops
 * its window, while release destroys it. The program ends only after the last unload's handler has
 * returned, and a refused load leaves nothing loaded. init gives every test a fresh TestApp.
 */
#include "testapp.h"

#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {
// A screen that counts its handlers and keeps one own variable.
class ProbeScreen : public Screen {
public:
    // terminated points at the test's counter, which all probes share, so it counts onEnd calls
    // across screens.
    ProbeScreen(Screens &s, ScreenId id, int *terminated)
        : Screen(s, id)
        , m_terminated(terminated) {}
    int loads = 0;
    int ownValue = 0;
    bool refuse = false;
    ScreenId next = ScreenId::Start;

    // Unloads itself and goes on using its controls and the manager.
    void leave() {
        // After unloadSelf, the probe still looks up a control and its window, shows the next
        // screen and changes its own variable, all within one handler.
        unloadSelf();
        control<QPushButton>(QStringLiteral("cmdGo"));
        window();
        screens().show(next);
        ++ownValue;
    }

protected:
    // Each window gets a 1500-twip client with a cmdGo button and an unstarted 1 ms timer named
    // tmr, so the tests can find them by name.
    void build(ScreenWindow &w) override {
        w.setClientTwips(1500, 1500);
        auto *b = new QPushButton(QStringLiteral("Go"), w.client());
        b->setObjectName(QStringLiteral("cmdGo"));
        auto *t = new QTimer(&w);
        t->setObjectName(QStringLiteral("tmr"));
        t->setInterval(1);
    }
    // Setting refuse makes the next load call abortLoad after counting it.
    void onLoad() override {
        ++loads;
        if (refuse)
            abortLoad();
    }
    // Runs on release and on the last unload, but not on endProgram.
    void onEnd() override { ++*m_terminated; }

private:
    int *m_terminated;
};
} // namespace

class TestScreens : public QObject {
    Q_OBJECT

    int terminated = 0;
    std::unique_ptr<TestApp> app;

    // Null when no instance exists, for example after release.
    ProbeScreen *probe(ScreenId id) {
        return dynamic_cast<ProbeScreen *>(app->screens.instance(id));
    }

private Q_SLOTS:
    // Runs before every test: the counter is reset and a new TestApp is made with a factory for
    // each id.
    void init() {
        terminated = 0;
        app = std::make_unique<TestApp>();
        for (int i = 0; i < ScreenId::count; ++i) {
            // i is captured by value, so each factory builds a probe for its own id.
            app->screens.registerScreen(ScreenId::at(i), [this, i](Screens &s) {
                return std::make_unique<ProbeScreen>(s, ScreenId::at(i), &terminated);
            });
        }
    }

    void namesRoundTrip() {
        for (int i = 0; i < ScreenId::count; ++i)
            QCOMPARE(ScreenId::byName(ScreenId::at(i).name()), ScreenId::at(i));
        // Checks the exact name of one id.
        QCOMPARE(ScreenId(ScreenId::ManagerInstructions).name(),
                 QStringLiteral("frmbenutzeranleitung"));
        QVERIFY(!ScreenId::byName(QStringLiteral("frmNone")));
    }

    void showTwiceBringsToFrontWithoutSecondLoad() {
        QVERIFY(app->screens.show(ScreenId::game(Language::German, 1)));
        QVERIFY(app->screens.show(ScreenId::game(Language::German, 1)));
        // The second show only brings the window to the front: loads stays 1.
        QCOMPARE(probe(ScreenId::game(Language::German, 1))->loads, 1);
        QVERIFY(app->screens.isVisible(ScreenId::game(Language::German, 1)));
        QCOMPARE(app->screens.instance(ScreenId::game(Language::German, 1))->window()->objectName(),
                 QStringLiteral("frmGame"));
    }

    void loadDoesNotShowAndGetLoads() {
        auto *s = app->screens.get<ProbeScreen>(ScreenId::certificate(Language::German));
        QVERIFY(s);
        QVERIFY(app->screens.isLoaded(ScreenId::certificate(Language::German)));
        QVERIFY(!app->screens.isVisible(ScreenId::certificate(Language::German)));
        QVERIFY(s->control<QPushButton>(QStringLiteral("cmdGo")));
    }

    // An unload keeps ownValue at 7 and the next show loads again, so loads is 2. release destroys
    // the object and calls onEnd once, so a later show makes a fresh probe with ownValue 0 and
    // loads 1.
    void unloadKeepsOwnVariablesReleaseResetsThem() {
        app->screens.show(ScreenId::Start);
        app->screens.show(ScreenId::Intro);
        probe(ScreenId::Intro)->ownValue = 7;
        app->screens.unload(ScreenId::Intro);
        QVERIFY(!app->screens.isLoaded(ScreenId::Intro));
        QCOMPARE(probe(ScreenId::Intro)->ownValue, 7);
        QVERIFY(!probe(ScreenId::Intro)->control<QPushButton>(QStringLiteral("cmdGo")));
        app->screens.show(ScreenId::Intro);
        QCOMPARE(probe(ScreenId::Intro)->loads, 2);
        QCOMPARE(probe(ScreenId::Intro)->ownValue, 7);
        app->screens.release(ScreenId::Intro);
        QVERIFY(!app->screens.instance(ScreenId::Intro));
        QCOMPARE(terminated, 1);
        app->screens.show(ScreenId::Intro);
        QCOMPARE(probe(ScreenId::Intro)->ownValue, 0);
        QCOMPARE(probe(ScreenId::Intro)->loads, 1);
    }

    // Unloading Start leaves the game loaded, so the program goes on. Closing the game's window
    // unloads the last screen, yet ended is set only after settle. Both screens ended, so
    // terminated is 2, and show fails afterwards.
    void lastUnloadEndsProgramOnlyAfterTheHandler() {
        app->screens.show(ScreenId::Start);
        app->screens.show(ScreenId::game(Language::German, 1));
        app->screens.unload(ScreenId::Start);
        TestApp::settle();
        QVERIFY(!app->ended);
        // The close box unloads as well.
        app->screens.instance(ScreenId::game(Language::German, 1))->window()->close();
        QVERIFY(!app->screens.isLoaded(ScreenId::game(Language::German, 1)));
        TestApp::settle();
        QVERIFY(app->ended);
        QVERIFY(app->screens.hasEnded());
        QCOMPARE(terminated, 2);
        QVERIFY(!app->screens.show(ScreenId::Start));
    }

    // leave unloads Intro and shows Start within one handler. Since Start is loaded again before
    // the events are settled, the program does not end.
    void unloadAndShowNextInOneHandlerKeepsRunning() {
        app->screens.show(ScreenId::Intro);
        probe(ScreenId::Intro)->next = ScreenId::Start;
        probe(ScreenId::Intro)->leave();
        QCOMPARE(probe(ScreenId::Intro)->ownValue, 1);
        TestApp::settle();
        QVERIFY(!app->ended);
        QVERIFY(app->screens.isVisible(ScreenId::Start));
    }

    // After leave, the window still exists but is hidden and its timer is stopped. It is deleted
    // only when events are settled.
    void selfUnloadStopsTimersAndDeletesLater() {
        app->screens.show(ScreenId::Start);
        app->screens.show(ScreenId::game(Language::German, 1));
        QPointer<ScreenWindow> w =
            app->screens.instance(ScreenId::game(Language::German, 1))->window();
        auto *t = w->findChild<QTimer *>(QStringLiteral("tmr"));
        t->start();
        probe(ScreenId::game(Language::German, 1))->leave();
        QVERIFY(w);
        QVERIFY(!t->isActive());
        QVERIFY(!w->isVisible());
        TestApp::settle();
        QVERIFY(!w);
    }

    // endProgram unloads everything without calling onEnd. A show afterwards creates no instance,
    // even after settle.
    void endProgramRunsNoHandler() {
        app->screens.show(ScreenId::Start);
        app->screens.show(ScreenId::game(Language::German, 1));
        app->screens.endProgram();
        QVERIFY(app->ended);
        QCOMPARE(terminated, 0);
        QCOMPARE(app->screens.loadedCount(), 0);
        app->screens.show(ScreenId::game(Language::English, 1));
        QVERIFY(!app->screens.instance(ScreenId::game(Language::English, 1)));
        TestApp::settle();
        QCOMPARE(terminated, 0);
    }

    // get loads game level 2 once so the probe exists to set refuse on. The refused show then
    // returns false and leaves only Start loaded.
    void refusedLoadLeavesNothingOpen() {
        app->screens.show(ScreenId::Start);
        app->screens.get<ProbeScreen>(ScreenId::game(Language::German, 2));
        app->screens.unload(ScreenId::game(Language::German, 2));
        probe(ScreenId::game(Language::German, 2))->refuse = true;
        QVERIFY(!app->screens.show(ScreenId::game(Language::German, 2)));
        QVERIFY(!app->screens.isLoaded(ScreenId::game(Language::German, 2)));
        QCOMPARE(app->screens.loadedCount(), 1);
    }

    // hide leaves the screen loaded but not visible.
    void hideKeepsLoaded() {
        app->screens.show(ScreenId::Login);
        app->screens.hide(ScreenId::Login);
        QVERIFY(app->screens.isLoaded(ScreenId::Login));
        QVERIFY(!app->screens.isVisible(ScreenId::Login));
    }

    // A bare TestApp has no factories, so show returns false and loads nothing.
    void unregisteredScreenIsIgnored() {
        TestApp bare;
        QVERIFY(!bare.screens.show(ScreenId::About));
        QCOMPARE(bare.screens.loadedCount(), 0);
    }
};

QTEST_MAIN(TestScreens)
#include "test_screens.moc"
