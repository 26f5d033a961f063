/*
 * Pins the game's fixed layout data and its random helpers: the per-level table that levelSpecFor
 * returns, the designed slot rectangles of each level, and the computed slots of the large and
 * small boards with their background. It also checks the distinct and permutation draws. These use
 * ScriptedRandom, whose scripted values fix each pick and whose drawCount tells how many draws
 * were made.
 */
#include "fakeservices.h"

#include "game/boardlayout.h"
#include "game/levelspec.h"
#include "library/randomdraws.h"

#include <QtTest>

using boardlayout::Board;

class TestGameLayout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void levelTable_data() {
        QTest::addColumn<ScreenId>("screen");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("check");
        QTest::addColumn<ScreenId>("complete");
        QTest::addColumn<ScreenId>("gameOver");
        QTest::addColumn<QColor>("back");
        const auto row = [](const char *name, ScreenId s, const char *folder, const char *check,
                            ScreenId complete, ScreenId over, QColor back) {
            // The folder is plain ASCII, so Latin-1 is enough, while the check caption holds ü and
            // is decoded as UTF-8 from the source text.
            QTest::newRow(name) << s << QString::fromLatin1(folder) << QString::fromUtf8(check)
                                << complete << over << back;
        };
        using S = ScreenId;
        const QColor red(128, 0, 0), grey(224, 224, 224);
        const Language de = Language::German, en = Language::English;
        row("frmGame", S::game(de, 1), "Pics\\BilderD\\Level1", "Prüfen", S::levelComplete(de, 1),
            S::gameOver(de), red);
        row("frmGameD2", S::game(de, 2), "Pics\\BilderD\\Level2", "Prüfen", S::levelComplete(de, 2),
            S::gameOver(de), red);
        row("frmGameD3", S::game(de, 3), "Pics\\BilderD\\Level3", "Prüfen", S::levelComplete(de, 3),
            S::gameOver(de), red);
        row("frmGameE1", S::game(en, 1), "Pics\\BilderE\\Level1", "Examine",
            S::levelComplete(en, 1), S::gameOver(en), grey);
        // Captions are compared exactly, so the trailing space on the second and third English
        // levels is part of what is checked, as are the back colors that differ between levels.
        row("frmGameE2", S::game(en, 2), "Pics\\BilderE\\Level2", "Examine ",
            S::levelComplete(en, 2), S::gameOver(en), red);
        row("frmGameE3", S::game(en, 3), "Pics\\BilderE\\Level3", "Examine ",
            S::levelComplete(en, 3), S::gameOver(en), grey);
    }
    void levelTable() {
        QFETCH(ScreenId, screen);
        const LevelSpec *spec = levelSpecFor(screen);
        QVERIFY(spec);
        QFETCH(QString, folder);
        QFETCH(QString, check);
        QFETCH(ScreenId, complete);
        QFETCH(ScreenId, gameOver);
        QFETCH(QColor, back);
        QCOMPARE(spec->pictureFolder, folder);
        QCOMPARE(spec->checkCaption, check);
        QCOMPARE(spec->completeScreen, complete);
        QCOMPARE(spec->gameOverScreen, gameOver);
        QCOMPARE(spec->backColor, back);
        const bool german = spec->screen.language() == Language::German;
        // The lives caption and the wrong-answer text are not table columns; they follow from the
        // spec's language alone.
        QCOMPARE(spec->livesCaption, german ? QStringLiteral("Leben:") : QStringLiteral("Lifes:"));
        QCOMPARE(spec->wrongAnswerText, german ? QStringLiteral("Diese Antwort ist leider Falsch")
                                               : QStringLiteral("This answer is not correct"));
        // The start screen is not a game level, so levelSpecFor gives it no spec and returns null.
        QVERIFY(!levelSpecFor(ScreenId::Start));
    }

    // Slot left edges of the designed board, row by row.
    void designGrid_data() {
        QTest::addColumn<int>("screen");
        QTest::addColumn<QList<int>>("lefts");
        const QList<int> plain = {840, 2400, 3960, 5520, 7080};
        // Starts from the plain five columns, 1560 apart from 840, and overrides only slots 9, 14,
        // 23 and 24. These are the last slot of the second and third rows and the two right slots
        // of the fifth row.
        const auto grid = [&](int l9, int l14, int l23, int l24) {
            QList<int> out;
            for (int k = 0; k < 25; ++k)
                out << plain[k % 5];
            out[9] = l9;
            out[14] = l14;
            out[23] = l23;
            out[24] = l24;
            return out;
        };
        // The screen travels as its index, and designGrid turns it back into a ScreenId with
        // ScreenId::at.
        QTest::newRow("frmGame") << ScreenId(ScreenId::game(Language::German, 1)).index()
                                 << grid(6960, 7080, 5520, 7080);
        QTest::newRow("frmGameD2") << ScreenId(ScreenId::game(Language::German, 2)).index()
                                   << grid(7080, 6960, 5520, 7080);
        // Slots 23 and 24 swap columns on the third German level.
        QTest::newRow("frmGameD3") << ScreenId(ScreenId::game(Language::German, 3)).index()
                                   << grid(7080, 7080, 7080, 5640);
        QTest::newRow("frmGameE1") << ScreenId(ScreenId::game(Language::English, 1)).index()
                                   << grid(7080, 6960, 5520, 7080);
        QTest::newRow("frmGameE3") << ScreenId(ScreenId::game(Language::English, 3)).index()
                                   << grid(7080, 7080, 5520, 7080);
    }
    void designGrid() {
        QFETCH(int, screen);
        QFETCH(QList<int>, lefts);
        const LevelSpec &spec = *levelSpecFor(ScreenId::at(screen));
        // Rows start at 480 and step 1560 like the columns, while each slot is 1575 square, so
        // neighbouring designed slots overlap by 15.
        const int tops[] = {480, 2040, 3600, 5160, 6720};
        for (int k = 0; k < 25; ++k)
            QCOMPARE(boardlayout::designSlot(spec, k), QRect(lefts[k], tops[k / 5], 1575, 1575));
    }

    void boards_data() {
        QTest::addColumn<int>("board");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QRect>("rect");
        const int large = int(Board::Large), small = int(Board::Small);
        // Large slots are 1575 square and touch across a row (left = 840 + column × 1575), while
        // rows step by 1560. Slot 13 is row 2, column 3, so its left is 840 + 3 × 1575 = 5565 and
        // its top is 480 + 2 × 1560 = 3600.
        QTest::newRow("large 0") << large << 0 << QRect(840, 480, 1575, 1575);
        QTest::newRow("large 4") << large << 4 << QRect(7140, 480, 1575, 1575);
        QTest::newRow("large 9") << large << 9 << QRect(7140, 2040, 1575, 1575);
        QTest::newRow("large 13") << large << 13 << QRect(5565, 3600, 1575, 1575);
        QTest::newRow("large 24") << large << 24 << QRect(7140, 6720, 1575, 1575);
        // Small slots are 459 square and step 459 across and 480 down from (840, 840). Slot 18 is
        // row 3, column 3, which gives 840 + 3 × 459 = 2217 and 840 + 3 × 480 = 2280.
        QTest::newRow("small 0") << small << 0 << QRect(840, 840, 459, 459);
        QTest::newRow("small 6") << small << 6 << QRect(1299, 1320, 459, 459);
        QTest::newRow("small 18") << small << 18 << QRect(2217, 2280, 459, 459);
        QTest::newRow("small 24") << small << 24 << QRect(2676, 2760, 459, 459);
    }
    void boards() {
        QFETCH(int, board);
        QFETCH(int, slot);
        QFETCH(QRect, rect);
        QCOMPARE(boardlayout::slot(Board(board), slot), rect);
    }

    void backgroundLiesBehindTheBoard() {
        for (const Board b : {Board::Large, Board::Small}) {
            const QRect bg = boardlayout::background(b);
            const QRect first = boardlayout::slot(b, 0);
            QCOMPARE(bg.left(), first.left());
            QCOMPARE(bg.top(), first.top());
            // QRect::right() is left + width − 1, so the background must end exactly at the last
            // column's edge; for the large board that is 5 × 1575 = 7875 wide.
            QCOMPARE(bg.right(), boardlayout::slot(b, 4).right());
        }
        QCOMPARE(boardlayout::background(Board::Large), QRect(840, 480, 7875, 7815));
        QCOMPARE(boardlayout::background(Board::Small), QRect(840, 840, 2295, 2380));
    }

    void distinctDrawsRepeatOnCollision() {
        ScriptedRandom random;
        // 0.1 * 10 = 1 again after the first pick; 0.99 would be 9; 0.5 gives 5.
        random.script({0.1, 0.1, 0.15, 0.99, 0.12, 0.5});
        // Each value becomes value × 10 rounded down. 0.1, 0.15 and 0.12 all give 1 again and are
        // drawn over, so six draws yield three numbers.
        QCOMPARE(randomdraws::distinct(random, 3, 10), QVector<int>({1, 9, 5}));
        QCOMPARE(random.drawCount, 6);
        // Asking for more than there is would never end.
        QVERIFY(randomdraws::distinct(random, 4, 3).isEmpty());
        QCOMPARE(random.drawCount, 6);
    }

    void permutationCoversEveryIndexOnce() {
        ScriptedRandom random;
        QVector<int> perm = randomdraws::permutation(random, 13);
        // Sorting discards the order, so the check is only that each index from 0 to 12 appears
        // exactly once.
        std::sort(perm.begin(), perm.end());
        QVector<int> all(13);
        std::iota(all.begin(), all.end(), 0);
        QCOMPARE(perm, all);
        QVERIFY(randomdraws::permutation(random, 0).isEmpty());
    }
};

QTEST_MAIN(TestGameLayout)
#include "test_gamelayout.moc"
