#include "fakeservices.h"
#include "picturetree.h"

#include "game/level.h"
#include "game/levelloader.h"
#include "workers/pools.h"

#include <QDir>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThreadPool>

#include <QtTest>

namespace {
// Deals the letters of each word onto the tiles in word order (the scripted
// draws put letter k on tile k).
void scriptInOrder(ScriptedRandom &random, int letters) {
    QList<double> draws;
    for (int k = 0; k < letters; ++k)
        draws << (k + 0.5) / letters;
    random.script(draws);
}

QStringList board(const QStringList &first) {
    QStringList words = first;
    for (int k = int(words.size()); k < Level::slotCount; ++k)
        words << QStringLiteral("Wort%1").arg(QChar(u'a' + k));
    return words;
}

// Clicks the tiles whose letters spell `letters`, each the first resting one
// with exactly that character.
void spell(Level &level, const QString &letters) {
    for (const QChar c : letters) {
        int tile = 0;
        while (tile < level.letterCount() &&
               !(level.isResting(tile) && level.tileLetter(tile) == QString(c)))
            ++tile;
        QVERIFY2(level.place(tile) >= 0, qPrintable(letters));
    }
}
} // namespace

class TestLevel : public QObject {
    Q_OBJECT

    ScriptedRandom random;

private Q_SLOTS:
    // Tiles that show the same letter picture are interchangeable: "E" and
    // "e" look alike, so either may stand at either place.
    void lookAlikeLettersInAnyOrder_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("clicked");
        QTest::newRow("Ente, small e first") << "Ente"
                                             << "entE";
        QTest::newRow("Ente, in order") << "Ente"
                                        << "Ente";
        QTest::newRow("Tomate") << "Tomate"
                                << "tomaTe";
        QTest::newRow("Ananas") << "Ananas"
                                << "anAnas";
        QTest::newRow("Nashorn") << "Nashorn"
                                 << "nashorN";
        QTest::newRow("Kokosnuss") << "Kokosnuss"
                                   << "koKosnuss";
        QTest::newRow("Regenschirm") << "Regenschirm"
                                     << "regenschiRm";
        QTest::newRow("Schlüssel") << "Schlüssel"
                                   << "schlüSsel";
        QTest::newRow("Eichhörnchen") << "Eichhörnchen"
                                      << "eichhörnchEn";
        QTest::newRow("Ölöl") << QString::fromUtf8("Ölöl") << QString::fromUtf8("ölÖl");
        QTest::newRow("dog, no capitals") << "dog"
                                          << "dog";
    }
    void lookAlikeLettersInAnyOrder() {
        QFETCH(QString, word);
        QFETCH(QString, clicked);
        Level level(board({word}));
        QVERIFY(level.choose(0, random));
        spell(level, clicked);
        QCOMPARE(level.check(), Level::Verdict::Solved);
        QCOMPARE(level.livesLeft(), 5);
        QVERIFY(!level.isOpen(0));
        QVERIFY(level.mistakes().isEmpty());
    }

    void wrongAnswers_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("clicked");
        QTest::newRow("incomplete") << "Hund"
                                    << "Hun";
        QTest::newRow("nothing") << "Hund"
                                 << "";
        QTest::newRow("letters swapped") << "Hund"
                                         << "Hudn";
    }
    void wrongAnswers() {
        QFETCH(QString, word);
        QFETCH(QString, clicked);
        Level level(board({word}));
        QVERIFY(level.choose(0, random));
        spell(level, clicked);
        QCOMPARE(level.check(), Level::Verdict::Wrong);
        QCOMPARE(level.livesLeft(), 4);
        QCOMPARE(level.wrongAnswers(), 1);
        // The turn goes on: every letter rests on its tile again.
        QVERIFY(level.inTurn());
        for (int tile = 0; tile < level.letterCount(); ++tile)
            QVERIFY(level.isResting(tile));
        QCOMPARE(level.answerText(), QString());
    }

    void gapsAreSkippedAndFilledFirst() {
        Level level(board({QStringLiteral("Hund")}));
        scriptInOrder(random, 4);
        QVERIFY(level.choose(0, random));
        for (int tile = 0; tile < 4; ++tile)
            QCOMPARE(level.place(tile), tile);
        QCOMPARE(level.place(1), -1); // already placed
        QCOMPARE(level.takeBack(1), 1);
        QCOMPARE(level.takeBack(1), -1);
        QCOMPARE(level.answerText(), "Hnd");
        QCOMPARE(level.lastFilledPlace(), 3);
        QCOMPARE(level.place(1), 1);
        QCOMPARE(level.answerText(), "Hund");
    }

    void dealingPutsEveryLetterOnItsOwnTile() {
        Level level(board({QStringLiteral("Abcdefghijklm")}));
        QVERIFY(level.choose(0, random));
        QString letters;
        for (int tile = 0; tile < Level::tileCount; ++tile)
            letters += level.tileLetter(tile);
        std::sort(letters.begin(), letters.end());
        QCOMPARE(letters, QStringLiteral("Abcdefghijklm"));
        // A second choice during a turn, or of a word too long for the tiles, is refused.
        QVERIFY(!level.choose(1, random));
        Level tooLong(board({QStringLiteral("Abcdefghijklmn")}));
        QVERIFY(!tooLong.choose(0, random));
    }

    void emptyWordIsSolvedByAnEmptyRow() {
        Level level(board({QString()}));
        QVERIFY(level.choose(0, random));
        QCOMPARE(level.letterCount(), 0);
        QCOMPARE(level.check(), Level::Verdict::Solved);
    }

    // Typing a letter finds the first resting tile that looks like it;
    // keys without such a tile do nothing, and repeats stop at the word's end.
    void typing_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("row");
        QTest::newRow("in order") << "Hund"
                                  << "hund"
                                  << "Hund";
        QTest::newRow("capitals typed") << "Ente"
                                        << "ENTE"
                                        << "Ente";
        QTest::newRow("umlaut") << QString::fromUtf8("Bär") << QString::fromUtf8("bÄr")
                                << QString::fromUtf8("Bär");
        QTest::newRow("sharp s") << QString::fromUtf8("Fuß") << QString::fromUtf8("fuß")
                                 << QString::fromUtf8("Fuß");
        QTest::newRow("unknown keys ignored") << "Hund"
                                              << "hxuqnd"
                                              << "Hund";
        QTest::newRow("key repeat stops") << "Ball"
                                          << "balllllll"
                                          << "Ball";
    }
    void typing() {
        QFETCH(QString, word);
        QFETCH(QString, typed);
        QFETCH(QString, row);
        Level level(board({word}));
        scriptInOrder(random, int(word.size()));
        QVERIFY(level.choose(0, random));
        for (const QChar key : typed) {
            const int tile = level.restingTileShowing(key);
            if (tile >= 0)
                QVERIFY(level.place(tile) >= 0);
        }
        QCOMPARE(level.answerText(), row);
    }

    // A wrong answer stays in the row while its message is open: the life is
    // counted at once, its lettuce head goes when the message closes, and
    // for the rules the letters are back on their tiles already.
    void wrongAnswerStaysOnShowUntilItsMessageCloses() {
        Level level(board({QStringLiteral("Hund")}));
        scriptInOrder(random, 4);
        QVERIFY(level.choose(0, random));
        QCOMPARE(level.place(0), 0);
        QCOMPARE(level.place(2), 1);
        QCOMPARE(level.check(), Level::Verdict::Wrong);
        QVERIFY(level.showsWrongAnswer());
        QCOMPARE(level.shownAnswerTile(0), 0);
        QCOMPARE(level.shownAnswerTile(1), 2);
        QCOMPARE(level.shownAnswerTile(2), -1);
        QVERIFY(!level.isTileShown(0));
        QVERIFY(level.isTileShown(1));
        QVERIFY(level.isResting(0));
        QCOMPARE(level.livesLeft(), 4);
        QCOMPARE(level.headsShown(), 5);

        level.closeWrongAnswer();
        QCOMPARE(level.headsShown(), 4);
        QCOMPARE(level.shownAnswerTile(0), -1);
        for (int tile = 0; tile < 4; ++tile)
            QVERIFY(level.isTileShown(tile));
        // A level without lives shows no heads at all.
        Level practice({QStringLiteral("Hund")}, 0);
        QVERIFY(practice.choose(0, random));
        QCOMPARE(practice.check(), Level::Verdict::Wrong);
        QCOMPARE(practice.headsShown(), 0);
    }

    // The hint belongs to the picture that was answered wrongly twice.
    void hintAfterTwoWrongAnswersOnThePicture() {
        Level level(board({QStringLiteral("Hund"), QStringLiteral("Igel")}));
        QVERIFY(!level.hasStarted());
        QVERIFY(level.choose(0, random));
        QVERIFY(level.hasStarted());
        level.check();
        QVERIFY(!level.offersHint());
        level.check();
        QVERIFY(level.offersHint());
        level.giveUp();
        QVERIFY(!level.offersHint());
        QVERIFY(level.choose(1, random));
        QVERIFY(!level.offersHint());
        level.giveUp();
        QVERIFY(level.choose(0, random));
        QVERIFY(level.offersHint());
    }

    // Arrow keys move along a row or a column to the next picture still on
    // the board and stop at the edge; a solved picture under the cursor
    // hands it on to the first open one.
    void cursorMovesOverOpenPictures_data() {
        QTest::addColumn<QList<int>>("solved");
        QTest::addColumn<QList<int>>("steps");
        QTest::addColumn<int>("at");
        QTest::newRow("right along the row") << QList<int>{} << QList<int>{1, 1} << 2;
        QTest::newRow("not past the row's end") << QList<int>{} << QList<int>{1, 1, 1, 1, 1} << 4;
        QTest::newRow("left stops at the edge") << QList<int>{} << QList<int>{-1} << 0;
        QTest::newRow("over a solved picture") << QList<int>{1, 2} << QList<int>{1} << 3;
        QTest::newRow("rest of the row solved: the first open one") << QList<int>{1, 2, 3, 4} << QList<int>{1} << 0;
        QTest::newRow("down a column") << QList<int>{5} << QList<int>{5} << 10;
        QTest::newRow("down to the bottom") << QList<int>{} << QList<int>{5, 5, 5, 5, 5} << 20;
        QTest::newRow("up from the top stays") << QList<int>{} << QList<int>{-5} << 0;
        QTest::newRow("first picture solved") << QList<int>{0} << QList<int>{-1} << 1;
    }
    void cursorMovesOverOpenPictures() {
        QFETCH(QList<int>, solved);
        QFETCH(QList<int>, steps);
        QFETCH(int, at);
        Level level(board({}));
        for (const int slot : solved) {
            QVERIFY(level.choose(slot, random));
            spell(level, level.word(slot));
            QCOMPARE(level.check(), Level::Verdict::Solved);
        }
        QVERIFY(!level.cursorShown());
        for (const int step : steps)
            level.moveCursor(step);
        QVERIFY(level.cursorShown());
        QCOMPARE(level.slotAtCursor(), at);
        QCOMPARE(level.cursor(), at);
        QVERIFY(level.choose(level.slotAtCursor(), random));
        QVERIFY(!level.cursorShown());
    }

    void fifthWrongAnswerLoses() {
        Level level(board({QStringLiteral("Hund")}));
        QVERIFY(level.choose(0, random));
        for (int wrong = 1; wrong <= 5; ++wrong) {
            QCOMPARE(level.check(), wrong < 5 ? Level::Verdict::Wrong : Level::Verdict::Lost);
            QCOMPARE(level.livesLeft(), 5 - wrong);
        }
    }

    void levelCompleteOnTheLastPicture() {
        Level level(board({}));
        for (int slot = 0; slot < Level::slotCount; ++slot) {
            QVERIFY(level.choose(slot, random));
            spell(level, level.word(slot));
            QCOMPARE(level.check(),
                     slot < 24 ? Level::Verdict::Solved : Level::Verdict::LevelComplete);
        }
        QCOMPARE(level.solvedCount(), 25);
        QVERIFY(!level.choose(3, random));
    }

    // Wrong or given up counts as a mistake, once, even when solved later.
    void mistakesAreRecorded() {
        Level level(
            board({QStringLiteral("Hund"), QStringLiteral("Igel"), QStringLiteral("Ball")}));
        QVERIFY(level.choose(1, random));
        level.giveUp();
        QVERIFY(level.isOpen(1));
        QVERIFY(level.choose(0, random));
        QCOMPARE(level.check(), Level::Verdict::Wrong);
        QCOMPARE(level.check(), Level::Verdict::Wrong);
        spell(level, QStringLiteral("Hund"));
        QCOMPARE(level.check(), Level::Verdict::Solved);
        QVERIFY(level.choose(2, random));
        spell(level, QStringLiteral("Ball"));
        QCOMPARE(level.check(), Level::Verdict::Solved);
        QCOMPARE(level.mistakes(), (QList<int>{1, 0}));
        QCOMPARE(level.wrongAnswers(), 2);
    }

    // A round without lives never ends in a loss; a short board has empty places.
    void practiceRound() {
        Level level({QStringLiteral("Hund"), QStringLiteral("Igel")}, 0);
        QCOMPARE(level.pictureCount(), 2);
        QVERIFY(!level.isOpen(2));
        QVERIFY(!level.choose(2, random));
        QVERIFY(level.choose(0, random));
        for (int i = 0; i < 8; ++i)
            QCOMPARE(level.check(), Level::Verdict::Wrong);
        spell(level, QStringLiteral("Hund"));
        QCOMPARE(level.check(), Level::Verdict::Solved);
        QVERIFY(level.choose(1, random));
        spell(level, QStringLiteral("Igel"));
        QCOMPARE(level.check(), Level::Verdict::LevelComplete);
    }

    // A folder that does not answer (a vanished share) is given up in time,
    // and what the worker brings later reaches nobody.
    void loaderGivesUpOnAFolderThatDoesNotAnswer() {
        LevelLoader loader(50);
        QSignalSpy loaded(&loader, &LevelLoader::loaded);
        QSignalSpy timedOut(&loader, &LevelLoader::timedOut);
        auto gate = std::make_shared<QSemaphore>();
        QVERIFY(loader.start([gate] {
            gate->acquire();
            return LevelPictures();
        }));
        QVERIFY(!loader.start([] { return LevelPictures(); }));
        QVERIFY(timedOut.wait(5000));
        QVERIFY(!loader.isBusy());
        gate->release();
        QTest::qWait(100);
        QCOMPARE(loaded.count(), 0);

        // The next attempt runs afresh.
        LevelPictures ready;
        ready.pictures.append({QStringLiteral("Hund"), QString(), Picture()});
        QVERIFY(loader.start([ready] { return ready; }));
        QVERIFY(loaded.wait(5000));
        QCOMPARE(loaded.first().first().value<LevelPictures>().pictures[0].word,
                 QStringLiteral("Hund"));
        QCOMPARE(timedOut.count(), 1);
    }

    // A level late because its worker waits (for the decoders, here held) is
    // named by its folder as found on the disk: in the case it has there,
    // with "/" between the parts. One whose worker never got to look at it
    // is named as the level table has it, again with "/".
    void lateLevelNamesItsFolder_data() {
        QTest::addColumn<bool>("looked");
        QTest::newRow("decoding late") << true;
        QTest::newRow("not even looked at") << false;
    }
    void lateLevelNamesItsFolder() {
        QFETCH(bool, looked);
        QTemporaryDir dir;
        picturetree::makeLibrary(dir.path(), 25);
        QVERIFY(QDir(dir.path()).rename(QStringLiteral("Pics"), QStringLiteral("pics")));
        const LevelSpec &spec = levelSpecs().front();
        QThreadPool *held = looked ? pools::pictureDecoding() : pools::levelSetup();
        auto gate = std::make_shared<QSemaphore>();
        for (int i = 0; i < held->maxThreadCount(); ++i)
            held->start([gate] { gate->acquire(); });
        {
            LevelLoader loader(100);
            QSignalSpy timedOut(&loader, &LevelLoader::timedOut);
            QVERIFY(loader.start(PictureLibrary(dir.path()), random, spec, Round(),
                                 {QSize(100, 100), QSize(800, 600), QSize(49, 49)}));
            QVERIFY(timedOut.wait(5000));
            const QString message = LevelSetup::unreachable(loader.folder());
            const QString folder = looked ? QStringLiteral("/pics/BilderD/Level1")
                                          : QStringLiteral("/Pics/BilderD/Level1");
            QVERIFY2(message.contains(QLatin1Char('"') + dir.path() + folder + QLatin1Char('"')),
                     qPrintable(message));
        }
        gate->release(held->maxThreadCount());
        // The late level is dropped; it reads nothing once the folder is gone.
        QVERIFY(pools::waitForAll(QDeadlineTimer(20000)));
    }

    void clockCountsWholeSecondsPlayed_data() {
        QTest::addColumn<qint64>("elapsed");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("untilNext");
        QTest::newRow("start") << qint64(0) << 0 << 1000;
        QTest::newRow("just below a second") << qint64(999) << 0 << 1;
        QTest::newRow("3:07 and a bit") << qint64(187250) << 187 << 750;
        QTest::newRow("over a day") << qint64(90005000) << 90005 << 1000;
        QTest::newRow("clock behind the start") << qint64(-5000) << 0 << 1000;
    }
    void clockCountsWholeSecondsPlayed() {
        QFETCH(qint64, elapsed);
        QFETCH(int, seconds);
        QFETCH(int, untilNext);
        LevelClock clock;
        clock.start(500000);
        QCOMPARE(clock.seconds(500000 + elapsed), seconds);
        QCOMPARE(clock.msToNextSecond(500000 + elapsed), untilNext);
    }
};

QTEST_MAIN(TestLevel)
#include "test_level.moc"
