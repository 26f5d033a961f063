#include "classroom/classoverview.h"
#include "classroom/resultsstore.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QtTest>

// The teacher's overview computed from two computers' published copies:
// Lena plays on both, Max never played, Özlem shares one hard word.
class TestClassOverview : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    SchoolClass schoolClass{QStringLiteral("3b"),
                            {{QStringLiteral("lena"), QStringLiteral("Lena")},
                             {QStringLiteral("max"), QStringLiteral("Max")},
                             {QStringLiteral("oezlem"), QStringLiteral("Özlem")}}};
    MergedResults merged;

    // December 2020: in the past, as the reader wants a copy's answers.
    static qint64 at(int day, int hour, int minute = 0) {
        return QDateTime(QDate(2020, 12, day), QTime(hour, minute)).toMSecsSinceEpoch();
    }
    static AnswerRecord answer(const char *child, const char *word, qint64 atMs, bool right,
                               const char *language = "de") {
        AnswerRecord a;
        a.who = {QString::fromUtf8(child), QStringLiteral("3b")};
        a.where = {QString::fromUtf8(language), Played::Kind::Level, 1};
        a.atMs = atMs;
        a.word = QString::fromUtf8(word);
        a.placed = right ? a.word : QStringLiteral("x");
        a.right = right;
        a.seconds = 5;
        return a;
    }
    void store(const QString &computer, const QList<AnswerRecord> &answers,
               const QList<LevelEndRecord> &ends) {
        ResultsStore s({dir.filePath(QStringLiteral("Ergebnisse")),
                        dir.filePath(QStringLiteral("lokal-") + computer), computer,
                        QStringLiteral("schueler"), QString()});
        QVERIFY(s.open());
        for (const AnswerRecord &a : answers)
            QVERIFY(s.add(a));
        for (const LevelEndRecord &e : ends)
            QVERIFY(s.add(e));
        QVERIFY(s.publish());
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("Ergebnisse"))));
        // Monday 7 December on computer 3: Lena misses Igel twice, then
        // solves it, and Hund at once; she completes level 1 in 4:10.
        store(QStringLiteral("raum3"),
              {answer("lena", "Igel", at(7, 9, 0), false),
               answer("lena", "Igel", at(7, 9, 1), false),
               answer("lena", "Igel", at(7, 9, 2), true), answer("lena", "Hund", at(7, 9, 3), true),
               answer("oezlem", "Igel", at(7, 10, 0), false)},
              {{{QStringLiteral("lena"), QStringLiteral("3b")},
                {QStringLiteral("de"), Played::Kind::Level, 1},
                at(7, 9, 5),
                true,
                250,
                3}});
        // Tuesday 15 December on computer 7: Igel right at once (box 2), a
        // lost English level.
        store(QStringLiteral("raum7"),
              {answer("lena", "Igel", at(15, 9, 0), true),
               answer("lena", "dog", at(15, 9, 10), false, "en"),
               answer("oezlem", "Hund", at(15, 11, 0), true)},
              {{{QStringLiteral("lena"), QStringLiteral("3b")},
                {QStringLiteral("en"), Played::Kind::Level, 1},
                at(15, 9, 12),
                false,
                80,
                0}});
        merged = readMergedResults(dir.filePath(QStringLiteral("Ergebnisse")), QString(), {});
        QCOMPARE(merged.copiesRead, 2);
    }

    void rowsOfTheClass() {
        const QList<ChildRow> rows = ClassOverview(merged, schoolClass).rows();
        QCOMPARE(rows.size(), 3);
        const ChildRow &lena = rows[0];
        QCOMPARE(lena.label, QStringLiteral("Lena"));
        QCOMPARE(lena.lastPlayedMs, at(15, 9, 12));
        QCOMPARE(lena.german.completed, 1);
        QCOMPARE(lena.german.bestSeconds, std::optional<int>(250));
        QCOMPARE(lena.english.completed, 0);
        QCOMPARE(lena.answers, 6);
        // First answers of a word on a day: Igel, Hund, Igel, dog; right at
        // once: Hund and Tuesday's Igel.
        QCOMPARE(lena.rightAtFirstTryPercent, std::optional<int>(50));
        QCOMPARE(lena.hardest, (QStringList{"dog", "Igel"}));
        QCOMPARE(rows[1].label, QStringLiteral("Max"));
        QCOMPARE(rows[1].answers, 0);
        QCOMPARE(rows[1].rightAtFirstTryPercent, std::nullopt);

        const QList<QStringList> table = classTable(rows);
        QCOMPARE(table.size(), 4);
        QCOMPARE(table[1].mid(0, 4), (QStringList{"Lena", "15.12.2020", "1", "0:04:10"}));
        QCOMPARE(table[2][1], QStringLiteral("noch nicht gespielt"));
        QCOMPARE(table[1].last(), QStringLiteral("dog, Igel"));
    }

    // The end of another level while a round runs: that round stays
    // unfinished, the end stands as a round of its own.
    void endOfAnotherLevelWhileARoundRuns() {
        MergedResults results;
        results.answers.append({QStringLiteral("raum3"), answer("lena", "Igel", at(16, 9), true)});
        results.levelEnds.append({QStringLiteral("raum3"),
                                  {{QStringLiteral("lena"), QStringLiteral("3b")},
                                   {QStringLiteral("en"), Played::Kind::Level, 2},
                                   at(16, 9, 1),
                                   true,
                                   90,
                                   5}});
        const QList<SessionRow> sessions =
            ClassOverview(results, schoolClass).childPage(QStringLiteral("lena")).sessions;
        QCOMPARE(sessions.size(), 2);
        QCOMPARE(sessions[0].where.language, QStringLiteral("en"));
        QCOMPARE(sessions[0].end, SessionRow::End::Complete);
        QCOMPARE(sessions[0].answers, 0);
        QCOMPARE(sessions[1].end, SessionRow::End::Left);
        QCOMPARE(sessions[1].answers, 1);
    }

    void pageOfAChild() {
        const ChildPage page = ClassOverview(merged, schoolClass).childPage(QStringLiteral("lena"));
        QCOMPARE(page.row.label, QStringLiteral("Lena"));
        QCOMPARE(page.weeks.size(), 2);
        QCOMPARE(page.weeks[0].monday, QDate(2020, 12, 7));
        QCOMPARE(page.weeks[0].answers, 2);
        QCOMPARE(page.weeks[0].rightAtFirstTryPercent, 50);
        QCOMPARE(page.weeks[1].rightAtFirstTryPercent, 50);

        QCOMPARE(wordTable(page),
                 (QList<QStringList>{
                     {"Sprache", "Wort", "Versuche", "Richtig", "Falsch", "Aufgegeben", "Kasten"},
                     {"Deutsch", "Hund", "1", "1", "0", "0", "3"},
                     {"Deutsch", "Igel", "4", "2", "2", "0", "2"},
                     {"Englisch", "dog", "1", "0", "1", "0", "1"}}));

        // The newest first: the lost English level, Tuesday's German level
        // left after one answer, Monday's level 1 completed.
        QCOMPARE(page.sessions.size(), 3);
        QCOMPARE(page.sessions[0].where.language, QStringLiteral("en"));
        QCOMPARE(page.sessions[0].end, SessionRow::End::Lost);
        QCOMPARE(page.sessions[0].answers, 1);
        QCOMPARE(page.sessions[1].end, SessionRow::End::Left);
        QCOMPARE(page.sessions[1].startMs, at(15, 9, 0));
        QCOMPARE(page.sessions[2].end, SessionRow::End::Complete);
        QCOMPARE(page.sessions[2].answers, 4);
        QCOMPARE(page.sessions[2].right, 2);
        QCOMPARE(page.sessions[2].seconds, 250);

        QVERIFY(ClassOverview(merged, schoolClass)
                    .childPage(QStringLiteral("niemand"))
                    .words.isEmpty());
    }

    // Igel: missed by both children who met it; dog: by the one who met it;
    // Hund by nobody, so it is no hard word.
    void hardWordsOfTheClass() {
        const QList<QStringList> table =
            hardWordTable(ClassOverview(merged, schoolClass).hardWords());
        QCOMPARE(table.mid(1), (QList<QStringList>{{"Deutsch", "Igel", "2", "2", "100"},
                                                   {"Englisch", "dog", "1", "1", "100"}}));
    }
};

QTEST_GUILESS_MAIN(TestClassOverview)
#include "test_classoverview.moc"
