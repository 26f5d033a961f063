/*
 * Drives the whole program with real input: from the intro to the start screen, then into full
 * screen through the window's action. Real mouse clicks are then sent with xdotool to the German
 * button, the first picture and the first letter tile. Each step waits for the asynchronous result
 * it depends on. The checks tie the full-screen game window to the primary screen's geometry, a
 * client nearly as tall as the screen and a scale factor well above 1.
 */
#include "programfixture.h"

#include "app/imagebox.h"
#include "app/screenwindow.h"
#include "app/twips.h"
#include "game/gamescreen.h"

#include <QAction>
#include <QGuiApplication>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

// Run by realfullscreen.sh in an X server of its own size: real full screen
// windows, real clicks through xdotool.
class TestRealFullScreen : public QObject {
    Q_OBJECT

    // A real click at the middle of a control, where the screen shows it.
    static void clickAt(QWidget *w) {
        // Global coordinates are needed because xdotool moves the pointer across the whole X
        // screen; a non-zero exit code from xdotool fails the test.
        const QPoint at = w->mapToGlobal(w->rect().center());
        QCOMPARE(QProcess::execute(QStringLiteral("xdotool"),
                                   {QStringLiteral("mousemove"), QString::number(at.x()),
                                    QString::number(at.y()), QStringLiteral("click"),
                                    QStringLiteral("1")}),
                 0);
    }

private Q_SLOTS:
    void gameScreenFillsTheScreenAndTakesClicks() {
        ProgramFixture app;
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QVERIFY(app.screens.show(ScreenId::Intro));
        app.screens.instance(ScreenId::Intro)
            ->control<QPushButton>(QStringLiteral("cmdIntro"))
            ->click();
        // After "Wer spielt?" read the class list on a worker.
        QTRY_VERIFY(app.screens.isVisible(ScreenId::Start));
        app.settle();
        Screen *start = app.screens.instance(ScreenId::Start);
        QVERIFY(start && start->isLoaded());
        start->window()->fullScreenAction()->trigger();
        QTRY_COMPARE(start->window()->geometry(), screen);
        QVERIFY(QTest::qWaitForWindowExposed(start->window()));

        // The click goes through the X server, so it only lands if the full-screen start window is
        // really exposed at the mapped spot.
        clickAt(start->control(QStringLiteral("cmdDeutsch")));
        const ScreenId gameId = ScreenId::game(Language::German, 1);
        QTRY_VERIFY(app.screens.isVisible(gameId));
        auto *game = app.screens.get<GameScreen>(gameId);
        ScreenWindow *window = game->window();
        QVERIFY(window->isFullScreen());
        QTRY_COMPARE(window->geometry(), screen);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY2(window->client()->height() >= 0.95 * screen.height(),
                 qPrintable(QString::number(window->client()->height())));
        QVERIFY(twips::scaleOf(window) > 1.7);

        clickAt(game->control(QStringLiteral("img(0)")));
        QTRY_VERIFY(game->level()->inTurn());
        auto *fall = game->control<QTimer>(QStringLiteral("tmrfliegen"));
        // Waits up to 20 seconds for the tmrfliegen timer to stop before the letter tile is
        // clicked.
        QTRY_VERIFY_WITH_TIMEOUT(!fall->isActive(), 20000);
        auto *tile = game->control<ImageBox>(twips::arrayName(QStringLiteral("imgbuchstabe"), 0));
        QVERIFY(tile->isVisible());
        clickAt(tile);
        QTRY_COMPARE(game->level()->answerTile(0), 0);
    }
};

QTEST_MAIN(TestRealFullScreen)
#include "test_realfullscreen.moc"
