/*
 * Checks the box rule of boxesOf by replaying scripted answers to one German word and reading back
 * its box and learned flag. It also checks that hardWords orders and filters a hand-built set of
 * boxes. Each data row becomes a list of AnswerRecords with rising timestamps, so a row can state
 * a whole history in a few letters.
 */
#include "classroom/wordboxes.h"

#include <QDateTime>
#include <QtTest>

// The box rule on sequences of answers over days, and the hard words a
// child's boxes give.
class TestWordBoxes : public QObject {
    Q_OBJECT

    // Noon of the given day of December 2026, local time.
    static qint64 at(int day, int hour = 12) {
        // The hour lets answers on one day keep their order; without it every answer of a day
        // would share one timestamp.
        return QDateTime(QDate(2026, 12, day), QTime(hour, 0)).toMSecsSinceEpoch();
    }

private Q_SLOTS:
    void boxAfterAnswers_data() {
        // Each answer: day of the month, then r (right at once), w (wrong),
        // g (gave up) or h (right after the hint).
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<int>("box");
        QTest::addColumn<bool>("learned");
        QTest::newRow("not met") << QStringList() << 0 << false;
        QTest::newRow("right at once, first meeting") << QStringList{"1r"} << 3 << false;
        QTest::newRow("wrong") << QStringList{"1w"} << 1 << false;
        QTest::newRow("given up") << QStringList{"1g"} << 1 << false;
        QTest::newRow("only after the hint") << QStringList{"1h"} << 1 << false;
        QTest::newRow("wrong, then right the same day") << QStringList{"1w", "1r"} << 1 << false;
        QTest::newRow("wrong, right a later day") << QStringList{"1w", "2r"} << 2 << false;
        QTest::newRow("up at most once a day") << QStringList{"1w", "2r", "2r", "2r"} << 2 << false;
        QTest::newRow("up day by day") << QStringList{"1w", "2r", "3r"} << 3 << false;
        // After 1w the word sits in box 1, and 2r and 3r each lift it one box on a new day. 4r is
        // right again in box 3 on a later day, so the word is learned while the box stays 3.
        QTest::newRow("learned from box 3 on another day")
            << QStringList{"1w", "2r", "3r", "4r"} << 3 << true;
        QTest::newRow("box 3 right twice the same day") << QStringList{"1r", "1r"} << 3 << false;
        // A first right answer goes straight to box 3 and 2r on a new day makes it learned; one
        // wrong answer drops it to box 1 and clears learned.
        QTest::newRow("learned, then wrong: back to box 1")
            << QStringList{"1r", "2r", "9w"} << 1 << false;
        QTest::newRow("wrong in box 2") << QStringList{"1w", "2r", "3w"} << 1 << false;
    }
    void boxAfterAnswers() {
        QFETCH(QStringList, answers);
        QFETCH(int, box);
        QFETCH(bool, learned);
        QList<AnswerRecord> records;
        for (const QString &a : answers) {
            AnswerRecord r;
            r.where = {QStringLiteral("de"), Played::Kind::Level, 1};
            r.word = QStringLiteral("Hund");
            // The day is every character but the last, and the hour is 8 plus the answer's index.
            // So "2r" as the second answer lands on day 2 at 09:00, and a later answer always gets
            // a later time.
            r.atMs = at(a.left(a.size() - 1).toInt(), 8 + int(records.size()));
            const QChar kind = a.back();
            r.right = kind == QLatin1Char('r') || kind == QLatin1Char('h');
            r.hint = kind == QLatin1Char('h');
            r.gaveUp = kind == QLatin1Char('g');
            records.append(r);
        }
        // The pointers point into records, which is not changed after this, so they stay valid for
        // the call.
        QList<const AnswerRecord *> replay;
        for (const AnswerRecord &r : std::as_const(records))
            replay.append(&r);
        LocalDays days;
        // The empty row records nothing, so the key is absent and value() returns a default
        // WordBox, which that row expects to read box 0 and not learned.
        const WordBox result =
            boxesOf(replay, days).value({QStringLiteral("de"), QStringLiteral("Hund")});
        QCOMPARE(result.box, box);
        QCOMPARE(result.learned, learned);
    }

    // Box 1 before box 2, in each box the word that waits longest first;
    // box 3, learned words and the other language stay out.
    void hardWordsInOrder() {
        const auto box = [](int b, qint64 since, bool learned = false) {
            return WordBox{b, learned, 0, since};
        };
        const QHash<WordKey, WordBox> boxes{
            {{QStringLiteral("de"), QStringLiteral("Igel")}, box(2, at(1))},
            {{QStringLiteral("de"), QStringLiteral("Hund")}, box(1, at(5))},
            {{QStringLiteral("de"), QStringLiteral("Maus")}, box(1, at(3))},
            {{QStringLiteral("de"), QStringLiteral("Wolf")}, box(3, at(1))},
            {{QStringLiteral("de"), QStringLiteral("Rose")}, box(3, at(1), true)},
            {{QStringLiteral("en"), QStringLiteral("dog")}, box(1, at(1))},
        };
        // Maus waits since day 3 and Hund since day 5, so Maus comes first in box 1. Wolf in box
        // 3, the learned Rose and dog in the other language are left out.
        QCOMPARE(hardWords(boxes, QStringLiteral("de")), (QList<QString>{"Maus", "Hund", "Igel"}));
        QCOMPARE(hardWords(boxes, QStringLiteral("en")), QList<QString>{"dog"});
    }
};

QTEST_GUILESS_MAIN(TestWordBoxes)
#include "test_wordboxes.moc"
