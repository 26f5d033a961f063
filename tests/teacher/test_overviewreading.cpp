/*
 * Tests how answers recorded for a school are read into a per-class overview. initTestCase runs
 * once and fills the fake results with two classes and three right answers: one for Lena in 3b and
 * two for Tom in 4a. Each test then reads those results either for one chosen class or for all
 * classes, and counts the answers on the child rows.
 */
#include "teacher/overviewreading.h"

#include "fakeservices.h"

#include <QtTest>

// A school's class list with two classes: the overview of one class reads
// and sorts out that class alone, and names every class for the chooser.
class TestOverviewReading : public QObject {
    Q_OBJECT

    RecordingResults results;

    // Records one right answer for a child in a class, always at German level 1 and at the same
    // timestamp, with the placed word equal to the asked word.
    void record(const char *child, const char *className, const char *word) {
        AnswerRecord a;
        a.who = {QString::fromUtf8(child), QString::fromUtf8(className)};
        a.where = {QStringLiteral("de"), Played::Kind::Level, 1};
        a.atMs = 1607328000000;
        a.word = QString::fromUtf8(word);
        a.placed = a.word;
        a.right = true;
        results.record(a);
    }

private Q_SLOTS:
    void initTestCase() {
        results.exists = true;
        results.list.classes = {
            {QStringLiteral("3b"), {{QStringLiteral("lena"), QStringLiteral("Lena")}}},
            {QStringLiteral("4a"), {{QStringLiteral("tom"), QStringLiteral("Tom")}}}};
        record("lena", "3b", "Hund");
        record("tom", "4a", "Igel");
        record("tom", "4a", "Ente");
    }

    // Each row gives the class shown, the class that must be read, and the answer count of that
    // class's only child. An empty or unknown name falls back to the first class in the list, 3b,
    // whose child Lena has one answer.
    void oneClassAlone_data() {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("read");
        QTest::addColumn<int>("answers");
        QTest::newRow("the class chosen") << "4a"
                                          << "4a" << 2;
        QTest::newRow("none chosen yet: the first") << ""
                                                    << "3b" << 1;
        QTest::newRow("a class gone from the list: the first") << "5c"
                                                               << "3b" << 1;
    }
    void oneClassAlone() {
        QFETCH(QString, shown);
        QFETCH(QString, read);
        QFETCH(int, answers);
        const OverviewReading reading = readClassOverview(results, 0, shown);
        // The chooser's names cover both classes even though only one class is read.
        QCOMPARE(reading.classNames, (QStringList{QStringLiteral("3b"), QStringLiteral("4a")}));
        QCOMPARE(reading.classes.size(), 1);
        QCOMPARE(reading.classes[0].schoolClass.name, read);
        const QList<ChildRow> rows = reading.classes[0].overview->rows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].answers, answers);
    }

    void everyClass() {
        const OverviewReading reading = readOverview(results, 0);
        QCOMPARE(reading.classes.size(), 2);
        // Index 1 is 4a, whose only child Tom has two recorded answers.
        QCOMPARE(reading.classes[1].overview->rows().value(0).answers, 2);
    }
};

QTEST_GUILESS_MAIN(TestOverviewReading)
#include "test_overviewreading.moc"
