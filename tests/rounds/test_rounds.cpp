/*
 * Checks the translation-round helpers and the Level model without a GUI, drawing random numbers
 * from a ScriptedRandom. pairs(n) builds n word pairs tagged with the letters a, b, c and onward,
 * each holding a German word, an English word and one picture path per language. The first test
 * checks the tooFew message and that draw refuses fewer than pairCount pairs. The second draws a
 * round, checks how the items are built, then plays a Level made from the answers, using answer()
 * to choose a picture, place one tile per letter and check.
 */
#include "fakeservices.h"

#include "game/level.h"
#include "game/translationround.h"

#include <QSet>
#include <QtTest>

Q_DECLARE_METATYPE(Language)

namespace {
// Pair k carries the letter 'a' + k, so pairs(15) uses 'a' to 'o' and every word is distinct.
QList<wordpairs::Pair> pairs(int n) {
    QList<wordpairs::Pair> out;
    for (int k = 0; k < n; ++k) {
        const QString tag(QChar(u'a' + k));
        out.append({QStringLiteral("Wort") + tag, QStringLiteral("word") + tag,
                    QStringLiteral("Pics\\BilderD\\Level1\\Wort%1.jpg").arg(tag),
                    QStringLiteral("Pics\\BilderE\\Level2\\word%1.jpg").arg(tag)});
    }
    return out;
}

// Spells the chosen picture's word from its tiles and checks it.
Level::Verdict answer(Level &level, int slot, const QString &letters, RandomSource &random) {
    // A slot that cannot be chosen counts as Wrong, and no tiles are placed.
    if (!level.choose(slot, random))
        return Level::Verdict::Wrong;
    for (const QChar c : letters)
        level.place(level.restingTileShowing(c));
    return level.check();
}
} // namespace

class TestRounds : public QObject {
    Q_OBJECT

    ScriptedRandom random;

private Q_SLOTS:
    void tooFewPairsSaySo_data() {
        QTest::addColumn<int>("available");
        QTest::addColumn<QString>("message");
        QTest::newRow("none") << 0 << "Zu wenige Wortpaare: 0 von 10";
        QTest::newRow("six") << 6 << "Zu wenige Wortpaare: 6 von 10";
        QTest::newRow("nine") << 9 << "Zu wenige Wortpaare: 9 von 10";
        QTest::newRow("ten") << 10 << "";
    }
    // Below pairCount (10), the message names how many pairs there are and how many are needed; at
    // ten it is empty. draw returns an empty list in exactly the cases where available is less
    // than pairCount.
    void tooFewPairsSaySo() {
        QFETCH(int, available);
        QFETCH(QString, message);
        QCOMPARE(translationround::tooFew(available), message);
        QCOMPARE(translationround::draw(pairs(available), Language::English, random).isEmpty(),
                 available < translationround::pairCount);
    }

    void roundPlayedThrough_data() {
        QTest::addColumn<Language>("answerLanguage");
        QTest::addColumn<QString>("shownStem");
        QTest::addColumn<QString>("answerStem");
        QTest::addColumn<QString>("folder");
        QTest::newRow("German to English") << Language::English << "Wort"
                                           << "word"
                                           << "BilderD";
        QTest::newRow("English to German") << Language::German << "word"
                                           << "Wort"
                                           << "BilderE";
    }
    void roundPlayedThrough() {
        QFETCH(Language, answerLanguage);
        QFETCH(QString, shownStem);
        QFETCH(QString, answerStem);
        QFETCH(QString, folder);
        // Draws 0.95 and 0.05 first: pairs 14 and 0 of 15 open the round.
        random.script({0.95, 0.05});
        const QList<translationround::Item> items =
            translationround::draw(pairs(15), answerLanguage, random);
        QCOMPARE(items.size(), translationround::pairCount);
        // The draw of 0.95 picks pair 14, whose tag is 'a' + 14 = 'o', and 0.05 picks pair 0 with
        // tag 'a'.
        QCOMPARE(items[0].shown, shownStem + QLatin1Char('o'));
        QCOMPARE(items[1].answer, answerStem + QLatin1Char('a'));
        QSet<QString> answers;
        for (const translationround::Item &item : items) {
            // Each picture shows the word it is asked by, and stands for its answer.
            QCOMPARE(item.shown.mid(4), item.answer.mid(4));
            // The pictures come from BilderD when German is shown and from BilderE when English is
            // shown.
            QVERIFY(item.picture.contains(folder));
            QVERIFY(item.picture.endsWith(item.shown + QStringLiteral(".jpg")));
            answers.insert(item.answer);
        }
        // Ten distinct answers mean no pair was drawn twice.
        QCOMPARE(answers.size(), translationround::pairCount);

        QStringList words;
        for (const translationround::Item &item : items)
            words << item.answer;
        Level level(words);
        QCOMPARE(level.pictureCount(), translationround::pairCount);
        // The index just past the last picture is not open.
        QVERIFY(!level.isOpen(translationround::pairCount));
        // One wrong answer (the right letters backwards), then all ten right.
        QString backwards = items[3].answer;
        std::reverse(backwards.begin(), backwards.end());
        QCOMPARE(answer(level, 3, backwards, random), Level::Verdict::Wrong);
        // After the wrong answer the picture is given up, so slot 3 can still be answered right in
        // the loop.
        level.giveUp();
        for (int k = 0; k < translationround::pairCount; ++k) {
            const Level::Verdict verdict = answer(level, k, items[k].answer, random);
            QCOMPARE(verdict, k + 1 < translationround::pairCount ? Level::Verdict::Solved
                                                                  : Level::Verdict::LevelComplete);
        }
        // The single wrong answer costs one life and is recorded as a mistake on picture 3.
        QCOMPARE(level.livesLeft(), Level::lifeCount - 1);
        QCOMPARE(level.mistakes(), QList<int>{3});
    }
};

QTEST_GUILESS_MAIN(TestRounds)
#include "test_rounds.moc"
