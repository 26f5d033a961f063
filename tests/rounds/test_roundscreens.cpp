/*
 * Plays game, practice and translation rounds end to end through every registered screen, on a
 * picture library that picturetree writes into the test app's root. The helpers click real
 * controls: answer clicks a picture, then the tile for each letter, then cmdPrüfen, and solveAll
 * does this for every picture still open, using the board's own words. stopTimers stretches each
 * screen timer to an hour so that none fires on its own during a test. messages collects the texts
 * of the message dialogs recorded by the app. Each test gets a new app in init, and cleanup
 * destroys it before the next one.
 */
#include "picturetree.h"
#include "testapp.h"

#include "app/imagebox.h"
#include "app/twips.h"
#include "game/gamescreen.h"
#include "program/allscreens.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

namespace {
// "Aaa = Aba", "Aba = Aca", ...: each German word paired with the next English one.
QByteArray pairLines(int n) {
    // n pairs need n + 1 words, because line k pairs word k with word k + 1. The "#" line is
    // written ahead of the pairs.
    const QStringList words = picturetree::words(n + 1);
    QByteArray text("# Klasse 3b\n");
    for (int k = 0; k < n; ++k)
        text += (words[k] + QStringLiteral(" = ") + words[k + 1]).toUtf8() + '\n';
    return text;
}
} // namespace

class TestRoundScreens : public QObject {
    Q_OBJECT

    std::unique_ptr<TestApp> app;

    // Gives null when the screen is not loaded or is not a GameScreen.
    GameScreen *game(ScreenId id) { return dynamic_cast<GameScreen *>(app->screens.instance(id)); }
    QStringList messages() const {
        QStringList out;
        for (const auto &call : app->dialogs.calls) {
            if (call.kind == RecordingDialogs::Kind::Message)
                out << call.text;
        }
        return out;
    }
    QStringList boardWords(ScreenId id) {
        QStringList words;
        const Level *level = game(id)->level();
        for (int k = 0; k < level->pictureCount(); ++k)
            words << level->word(k);
        return words;
    }
    void stopTimers(ScreenId id) {
        for (QTimer *t : game(id)->window()->findChildren<QTimer *>())
            t->setInterval(3600 * 1000);
    }
    // Picks the picture in `slot`, spells `letters` on its tiles and checks.
    void answer(ScreenId id, int slot, const QString &letters) {
        GameScreen *screen = game(id);
        QTest::mouseClick(screen->control<ImageBox>(twips::arrayName(QStringLiteral("img"), slot)),
                          Qt::LeftButton);
        for (const QChar c : letters) {
            const int tile = screen->level()->restingTileShowing(c);
            // If no resting tile shows the letter, this fails the test and leaves answer, naming
            // the word being spelled.
            QVERIFY2(tile >= 0, qPrintable(letters));
            QTest::mouseClick(
                screen->control<ImageBox>(twips::arrayName(QStringLiteral("imgbuchstabe"), tile)),
                Qt::LeftButton);
        }
        screen->control<QPushButton>(QStringLiteral("cmdPrüfen"))->click();
    }
    void solveAll(ScreenId id) {
        const QStringList words = boardWords(id);
        for (int k = 0; k < words.size(); ++k) {
            // Pictures already solved or no longer open are skipped.
            if (game(id)->level()->isOpen(k))
                answer(id, k, words[k]);
        }
    }

private Q_SLOTS:
    void init() {
        app = std::make_unique<TestApp>();
        registerAllScreens(app->screens);
        picturetree::makeLibrary(app->root());
    }
    // The app is destroyed and events are processed before the next test's init builds a new one.
    void cleanup() {
        app.reset();
        TestApp::settle();
    }

    void practiseTheTwoMistakesFromLevelComplete() {
        QVERIFY(app->screens.show(ScreenId::game(Language::German, 1)));
        stopTimers(ScreenId::game(Language::German, 1));
        const QStringList words = boardWords(ScreenId::game(Language::German, 1));
        // Wrong on picture 3, given up on picture 7, then right on both.
        // The words read the same backwards: rotate the letters instead.
        answer(ScreenId::game(Language::German, 1), 3, words[3].mid(1) + words[3].left(1));
        // cmdzurück gives up. The first click gives up picture 3 after its wrong answer; picture 7
        // is then chosen and given up too, so the mistakes are on 3 and 7.
        QPushButton *giveUp = game(ScreenId::game(Language::German, 1))
                                  ->control<QPushButton>(QStringLiteral("cmdzurück"));
        giveUp->click();
        QTest::mouseClick(
            game(ScreenId::game(Language::German, 1))->control<ImageBox>(QStringLiteral("img(7)")),
            Qt::LeftButton);
        giveUp->click();
        solveAll(ScreenId::game(Language::German, 1));
        QVERIFY(app->screens.isVisible(ScreenId::levelComplete(Language::German, 1)));
        Screen *complete = app->screens.instance(ScreenId::levelComplete(Language::German, 1));
        const QString levelTime =
            complete->control<QLabel>(QStringLiteral("gebrauchteZeit"))->text();

        auto *practise = complete->control<QPushButton>(QStringLiteral("cmdueben"));
        QVERIFY(practise);
        QCOMPARE(practise->text(), QStringLiteral("Nochmal üben"));
        practise->click();
        QVERIFY(app->screens.isVisible(ScreenId::Practice));
        stopTimers(ScreenId::Practice);
        // The practice board holds just the two words that went wrong, in picture order.
        QCOMPARE(boardWords(ScreenId::Practice), (QStringList{words[3], words[7]}));
        QVERIFY(!game(ScreenId::Practice)->level()->hasLives());

        app->dialogs.calls.clear();
        solveAll(ScreenId::Practice);
        // Finishing practice shows only "Geschafft!", unloads the practice screen and returns to
        // level complete with its time unchanged.
        QCOMPARE(messages(), QStringList{QStringLiteral("Geschafft!")});
        QVERIFY(!app->screens.isLoaded(ScreenId::Practice));
        QVERIFY(app->screens.isVisible(ScreenId::levelComplete(Language::German, 1)));
        QCOMPARE(complete->control<QLabel>(QStringLiteral("gebrauchteZeit"))->text(), levelTime);
    }

    void practiseFromGameOver() {
        QVERIFY(app->screens.show(ScreenId::game(Language::English, 1)));
        stopTimers(ScreenId::game(Language::English, 1));
        const QString word = boardWords(ScreenId::game(Language::English, 1)).value(5);
        const QString wrong = word.mid(1) + word.left(1);
        answer(ScreenId::game(Language::English, 1), 5, wrong);
        QPushButton *check = game(ScreenId::game(Language::English, 1))
                                 ->control<QPushButton>(QStringLiteral("cmdPrüfen"));
        // The rotated answer plus four checks of an empty row make five wrong checks, after which
        // the test expects game over.
        for (int i = 0; i < 4; ++i)
            check->click(); // the letters are back on their tiles: an empty row is wrong
        QVERIFY(app->screens.isVisible(ScreenId::gameOver(Language::English)));
        auto *practise = app->screens.instance(ScreenId::gameOver(Language::English))
                             ->control<QPushButton>(QStringLiteral("cmdueben"));
        QVERIFY(practise);
        QCOMPARE(practise->text(), QStringLiteral("Practise again"));
        practise->click();
        QVERIFY(app->screens.isVisible(ScreenId::Practice));
        // Practice after game over holds only the one word that went wrong.
        QCOMPARE(boardWords(ScreenId::Practice), QStringList{word});
    }

    void noMistakesNoPractice() {
        QVERIFY(app->screens.show(ScreenId::game(Language::German, 1)));
        stopTimers(ScreenId::game(Language::German, 1));
        solveAll(ScreenId::game(Language::German, 1));
        QVERIFY(app->screens.isVisible(ScreenId::levelComplete(Language::German, 1)));
        // With no mistakes, the level-complete screen has no cmdueben button at all.
        QVERIFY(!app->screens.instance(ScreenId::levelComplete(Language::German, 1))
                     ->control<QPushButton>(QStringLiteral("cmdueben")));
    }

    void translationRound_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("shownOffset");
        QTest::newRow("German to English") << "UebersetzenDE" << 0;
        // In the pair file, German word i goes with English word i + 1. From German to English,
        // the target is word i + 1 and the shown partner is one index lower. From English to
        // German it is one index higher; shownOffset picks between the two.
        QTest::newRow("English to German") << "UebersetzenED" << 1;
    }
    void translationRound() {
        QFETCH(QString, entry);
        QFETCH(int, shownOffset);
        // Twelve pairs, more than the ten a round draws.
        QVERIFY(picturetree::writeFile(app->root() + QStringLiteral("/Pics/Wortpaare.txt"),
                                       pairLines(12)));
        QVERIFY(app->screens.show(ScreenId::Start));
        app->screens.instance(ScreenId::Start)->control<QAction>(entry)->trigger();
        TestApp::waitForLevelLoads();
        QVERIFY(app->screens.isVisible(ScreenId::Translation));
        stopTimers(ScreenId::Translation);
        GameScreen *round = game(ScreenId::Translation);
        QCOMPARE(round->level()->pictureCount(), 10);
        QVERIFY(round->level()->hasLives());

        // The word above the picture is its partner in the other language.
        const QStringList all = picturetree::words(13);
        QTest::mouseClick(round->control<ImageBox>(QStringLiteral("img(0)")), Qt::LeftButton);
        auto *shown = round->control<QLabel>(QStringLiteral("lblWort"));
        QVERIFY(shown->isVisible());
        const int target = int(all.indexOf(round->level()->targetWord()));
        QCOMPARE(shown->text(), all[target + (shownOffset ? 1 : -1)]);
        round->control<QPushButton>(QStringLiteral("cmdzurück"))->click();

        app->dialogs.calls.clear();
        // Because the timers were stretched, the clock is moved on 75 s and the timer's timeout is
        // invoked by hand, giving "0:01:15" below.
        app->clock.advanceSeconds(75);
        QMetaObject::invokeMethod(round->control<QTimer>(QStringLiteral("tmrZeit")), "timeout");
        solveAll(ScreenId::Translation);
        // Unlike practice, finishing a translation round shows no message.
        QVERIFY(messages().isEmpty());
        QVERIFY(!app->screens.isLoaded(ScreenId::Translation));
        Screen *complete = app->screens.instance(ScreenId::TranslationComplete);
        QVERIFY(app->screens.isVisible(ScreenId::TranslationComplete));
        QCOMPARE(complete->control<QLabel>(QStringLiteral("gebrauchteZeit"))->text(),
                 QStringLiteral("0:01:15"));
        complete->control<QPushButton>(QStringLiteral("cmdweiter"))->click();
        TestApp::settle();
        QVERIFY(!app->screens.isLoaded(ScreenId::TranslationComplete));
        QVERIFY(app->screens.isVisible(ScreenId::Start));
        // A translation round leads back to Start and never to a certificate.
        QVERIFY(!app->screens.isLoaded(ScreenId::certificate(Language::German)));
    }

    void tooFewPairsOpenNoRound() {
        QVERIFY(picturetree::writeFile(app->root() + QStringLiteral("/Pics/Wortpaare.txt"),
                                       pairLines(6) + "kaputt\n"));
        QVERIFY(app->screens.show(ScreenId::Start));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Wortpaare: .*: 1$")));
        // Open as long as a real message could be: nothing of the round may run.
        app->dialogs.openMs = 1100;
        app->screens.instance(ScreenId::Start)
            ->control<QAction>(QStringLiteral("UebersetzenDE"))
            ->trigger();
        TestApp::waitForLevelLoads();
        // Only the six valid pairs are counted.
        QCOMPARE(messages(), QStringList{QStringLiteral("Zu wenige Wortpaare: 6 von 10")});
        QVERIFY(!app->screens.isLoaded(ScreenId::Translation));
        QVERIFY(app->screens.isVisible(ScreenId::Start));
    }
};

QTEST_MAIN(TestRoundScreens)
#include "test_roundscreens.moc"
