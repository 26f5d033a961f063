#include "classroom/answertable.h"
#include "classroom/csvtable.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <ctime>

// The table of every answer as --results-csv writes it: in German local
// time across both clock changes of a year, children named by the class
// list, rows oldest first.
class TestAnswerTable : public QObject {
    Q_OBJECT

    static AnswerRow row(const char *child, Played where, qint64 atMs, const char *word, bool right,
                         int seconds, bool hint = false, bool gaveUp = false) {
        AnswerRecord a;
        a.who = {QString::fromUtf8(child), QStringLiteral("3b")};
        a.where = std::move(where);
        a.atMs = atMs;
        a.word = QString::fromUtf8(word);
        a.placed = a.word;
        a.right = right;
        a.seconds = seconds;
        a.hint = hint;
        a.gaveUp = gaveUp;
        return {QStringLiteral("raum3"), a};
    }

private Q_SLOTS:
    void initTestCase() {
        qputenv("TZ", "Europe/Berlin");
        tzset();
    }

    void csvAroundTheClockChanges() {
        const Played level1{QStringLiteral("de"), Played::Kind::Level, 1};
        MergedResults merged;
        // Handed over in no order: the table sorts them.
        merged.answers = {
            row("lena", {QStringLiteral("de"), Played::Kind::Level, 3}, 1761442200000, "a;b", false,
                40, false, true),
            // The last second of winter time, and the first of summer time.
            row("lena", level1, 1743296399000, "Hund", true, 7),
            row("max", {QStringLiteral("en"), Played::Kind::Practice, 0}, 1743296400000, "dog",
                false, 12, true),
            // 2:30 twice on 26 October: summer time, then winter time.
            row("lena", {QStringLiteral("de"), Played::Kind::Translation, 0}, 1761438600000, "=1+2",
                true, 3),
            // Still 2025 in UTC, already 2026 here.
            row("lena", level1, 1767225599000, "Igel", true, 5),
        };
        ClassList list;
        list.classes.append(
            {QStringLiteral("3b"), {{QStringLiteral("lena"), QStringLiteral("Lena")}}});

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.csv"));
        csvtable::Encoder table;
        answerTable(merged, list, [&](const QStringList &row) { table.append(row); });
        QCOMPARE(csvtable::write(path, table), QString());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        QCOMPARE(QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n")),
                 QStringLiteral(
                     "Klasse;Kind;Computer;Datum und Uhrzeit;Sprache;Level oder Runde;Wort;"
                     "Richtig;Sekunden;Wort angehört;Aufgegeben\r\n"
                     "3b;Lena;raum3;30.03.2025 01:59:59;Deutsch;Level 1;Hund;ja;7;nein;nein\r\n"
                     "3b;(nicht in der Klassenliste);raum3;30.03.2025 03:00:00;Englisch;Üben;dog;"
                     "nein;12;ja;nein\r\n"
                     "3b;Lena;raum3;26.10.2025 02:30:00;Deutsch;Übersetzen;'=1+2;ja;3;nein;nein\r\n"
                     "3b;Lena;raum3;26.10.2025 02:30:00;Deutsch;Level 3;\"a;b\";nein;40;nein;ja\r\n"
                     "3b;Lena;raum3;01.01.2026 00:59:59;Deutsch;Level 1;Igel;ja;5;nein;nein\r\n")
                     .split(QStringLiteral("\r\n")));
    }
};

QTEST_GUILESS_MAIN(TestAnswerTable)
#include "test_answertable.moc"
