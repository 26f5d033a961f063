#include "classroom/resultsdatabase.h"
#include "classroom/resultsreader.h"
#include "classroom/resultsstore.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>
#include <QtTest>

#include <atomic>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const qint64 monday = 1797235200000; // 14 December 2026, 9:00 in Germany

AnswerRecord answer(const QString &child, const QString &word, qint64 atMs, bool right = true) {
    return {{child, QStringLiteral("3b")},
            {QStringLiteral("de"), Played::Kind::Level, 1},
            atMs,
            word,
            right ? word : word.left(2),
            right,
            7,
            false,
            false};
}

QStringList words(const MergedResults &merged) {
    QStringList out;
    for (const AnswerRow &row : merged.answers)
        out << row.answer.word;
    out.sort();
    return out;
}

// The words a database holds, read as it is, without the reader's rules.
QStringList storedWords(const QString &path) {
    QStringList out;
    {
        ResultsDatabase db(path, ResultsDatabase::Mode::ReadLive);
        QSqlQuery q(db.db());
        q.exec(QStringLiteral("SELECT word FROM answers"));
        while (q.next())
            out << q.value(0).toString();
    }
    out.sort();
    return out;
}

QStringList copiesIn(const QString &folder) {
    return QDir(folder).entryList({QStringLiteral("*.sqlite")}, QDir::Files);
}
} // namespace

class TestResults : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;

    QString shared() const { return dir->filePath(QStringLiteral("Ergebnisse")); }
    ResultsPlace place(const QString &computer) const {
        return {shared(), dir->filePath(QStringLiteral("lokal-") + computer), computer,
                QStringLiteral("kind"), dir->filePath(QStringLiteral("Klassen"))};
    }

private Q_SLOTS:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir().mkpath(shared()));
    }

    // The answers as they were given, in a copy the teachers' group may read
    // and nobody else; the working database is the account's alone.
    void publishedCopyHoldsEverything() {
        ResultsStore store(place(QStringLiteral("raum3")));
        QVERIFY(store.open());
        QVERIFY(store.add(answer(QStringLiteral("lena"), QStringLiteral("Lönneß"), monday)));
        AnswerRecord given =
            answer(QStringLiteral("lena"), QStringLiteral("Hund"), monday + 9000, false);
        given.hint = true;
        given.seconds = 41;
        QVERIFY(store.add(given));
        // Checked or given up before a letter was placed: an empty answer.
        AnswerRecord empty =
            answer(QStringLiteral("lena"), QStringLiteral("Igel"), monday + 20000, false);
        empty.placed = QString();
        empty.gaveUp = true;
        QVERIFY(store.add(empty));
        QVERIFY(store.add(LevelEndRecord{{QStringLiteral("lena"), QStringLiteral("3b")},
                                         {QStringLiteral("en"), Played::Kind::Translation, 0},
                                         monday + 60000,
                                         false,
                                         75,
                                         0}));
        QVERIFY(store.publish());

        const QStringList copies = copiesIn(shared());
        QCOMPARE(copies.size(), 1);
        QVERIFY(copies.first().startsWith(QStringLiteral("raum3-kind-")));
        QCOMPARE(QFileInfo(QDir(shared()).filePath(copies.first())).permissions() & 0x0777,
                 QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadGroup);
        QCOMPARE(QFileInfo(store.localPath()).permissions() & 0x0777,
                 QFileDevice::ReadUser | QFileDevice::WriteUser);
        QVERIFY(QDir(shared()).entryList(QDir::Hidden | QDir::Files).size() == 1);

        const MergedResults merged = readMergedResults(shared(), QString(), ClassList());
        QCOMPARE(merged.skipped, QStringList());
        QCOMPARE(merged.answers.size(), 3);
        QCOMPARE(merged.answers[2].answer.placed, QString());
        QVERIFY(merged.answers[2].answer.gaveUp);
        const AnswerRow &hund = merged.answers[1];
        QCOMPARE(hund.computer, QStringLiteral("raum3"));
        QCOMPARE(hund.answer.word, QStringLiteral("Hund"));
        QCOMPARE(hund.answer.placed, QStringLiteral("Hu"));
        QVERIFY(!hund.answer.right);
        QVERIFY(hund.answer.hint);
        QCOMPARE(hund.answer.seconds, 41);
        QCOMPARE(hund.answer.atMs, monday + 9000);
        QCOMPARE(merged.answers[0].answer.word, QStringLiteral("Lönneß"));
        QCOMPARE(merged.levelEnds.size(), 1);
        QCOMPARE(merged.levelEnds[0].end.where.kind, Played::Kind::Translation);
        QCOMPARE(merged.levelEnds[0].end.seconds, 75);
        // The account's own reader takes its working database, not the
        // older copy it published: nothing twice.
        QVERIFY(store.add(answer(QStringLiteral("lena"), QStringLiteral("Igel"), monday + 70000)));
        const MergedResults own = readMergedResults(shared(), store.localPath(), ClassList());
        QCOMPARE(own.copiesRead, 1);
        QCOMPARE(own.answers.size(), 4);
    }

    // While one computer publishes again and again, a reader on another
    // sees the old copy or the new one, whole, never a broken one.
    void readerDuringPublishSeesAWholeCopy() {
        ResultsStore store(place(QStringLiteral("raum1")));
        QVERIFY(store.open());
        QVERIFY(store.add(answer(QStringLiteral("lena"), QStringLiteral("Wort0"), monday)));
        QVERIFY(store.publish());
        std::atomic<int> published{1};
        std::atomic<bool> stop{false};
        QFuture<void> writer = QtConcurrent::run([&] {
            // The store stays on this thread from here on.
            for (int i = 1; i < 60 && !stop; ++i) {
                store.add(
                    answer(QStringLiteral("lena"), QStringLiteral("Wort%1").arg(i), monday + i));
                if (store.publish())
                    published = i + 1;
            }
        });
        int reads = 0;
        while (!writer.isFinished()) {
            const int before = published;
            const MergedResults merged = readMergedResults(shared(), QString(), ClassList());
            QCOMPARE(merged.skipped, QStringList());
            QCOMPARE(merged.copiesRead, 1);
            // One publish may have renamed its copy and not yet said so.
            QVERIFY2(merged.answers.size() >= before && merged.answers.size() <= published + 1,
                     qPrintable(QStringLiteral("%1 answers").arg(merged.answers.size())));
            ++reads;
        }
        stop = true;
        writer.waitForFinished();
        QVERIFY(reads > 1);
        QCOMPARE(readMergedResults(shared(), QString(), ClassList()).answers.size(), 60);
    }

    // A results folder that cannot take the copy loses nothing: the answers
    // wait in the working database, one log line says so, and the next
    // publish that reaches the folder brings them all.
    void unreachableFolderLosesNothing_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("share not mounted") << "missing";
        QTest::newRow("a file in its place") << "file";
        QTest::newRow("no permission") << "read-only";
    }
    void unreachableFolderLosesNothing() {
        QFETCH(QString, kind);
        if (kind == QLatin1String("read-only") && ::geteuid() == 0)
            QSKIP("root writes into read-only folders");
        QDir(shared()).removeRecursively();
        if (kind == QLatin1String("file"))
            QVERIFY(QFile(shared()).open(QIODevice::WriteOnly));
        if (kind == QLatin1String("read-only")) {
            QVERIFY(QDir().mkpath(shared()));
            QFile::setPermissions(shared(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        }
        ResultsStore store(place(QStringLiteral("raum2")));
        QVERIFY(store.open());
        QVERIFY(store.add(answer(QStringLiteral("lena"), QStringLiteral("Hund"), monday)));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("nachgereicht")));
        QVERIFY(!store.publish());
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        QVERIFY(store.add(answer(QStringLiteral("lena"), QStringLiteral("Igel"), monday + 5)));
        QVERIFY(!store.publish());

        if (kind == QLatin1String("file"))
            QVERIFY(QFile::remove(shared()));
        QFile::setPermissions(shared(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner);
        QVERIFY(QDir().mkpath(shared()));
        QVERIFY(store.publish());
        QCOMPARE(words(readMergedResults(shared(), QString(), ClassList())),
                 (QStringList{QStringLiteral("Hund"), QStringLiteral("Igel")}));
    }

    // Deleting a child's results in the class list reaches every computer:
    // readers leave them out at once, and each computer's next publish
    // purges them from its own data.
    void deletionReachesEveryComputer() {
        ResultsStore a(place(QStringLiteral("raum3")));
        ResultsStore b(place(QStringLiteral("raum7")));
        QVERIFY(a.open());
        QVERIFY(b.open());
        ClassList list;
        list.addChildren(QStringLiteral("3b"), {QStringLiteral("Lena"), QStringLiteral("Max")});
        const QString lena = list.classes[0].children[0].id;
        const QString max = list.classes[0].children[1].id;
        QVERIFY(a.add(answer(lena, QStringLiteral("Hund"), monday)));
        QVERIFY(a.add(answer(max, QStringLiteral("Igel"), monday + 1)));
        QVERIFY(b.add(answer(lena, QStringLiteral("Ente"), monday + 86400000)));
        QVERIFY(a.publish());
        QVERIFY(b.publish());
        QCOMPARE(readMergedResults(shared(), QString(), list).answers.size(), 3);
        // One child's read, as that child's start screen makes it.
        QCOMPARE(words(readMergedResults(shared(), QString(), list, lena)),
                 (QStringList{QStringLiteral("Ente"), QStringLiteral("Hund")}));

        list.deleteResultsOf(lena, monday + 2 * 86400000);
        const ResultsPlace teacher = place(QStringLiteral("raum3"));
        QVERIFY(QDir().mkpath(teacher.classesFolder));
        QCOMPARE(writeClassList(teacher.classListPath(), list), QString());
        QCOMPARE(words(readMergedResults(shared(), QString(), list)),
                 QStringList{QStringLiteral("Igel")});
        QVERIFY(a.publish());
        QVERIFY(b.publish());
        // Gone from the copies themselves, read without the class list.
        QCOMPARE(words(readMergedResults(shared(), QString(), ClassList())),
                 QStringList{QStringLiteral("Igel")});
        QCOMPARE(words(readMergedResults(dir->path(), a.localPath(), ClassList())),
                 QStringList{QStringLiteral("Igel")});
    }

    // Only the teachers' list deletes: a mark in a list that every account
    // could have written leaves every answer where it is. A mark of the
    // teachers' list also takes rows dated in the future, which would
    // otherwise outlive it.
    void onlyTheTeachersListDeletes_data() {
        QTest::addColumn<uint>("folderMode");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("folder every account writes")
            << 0777u << QStringList{QStringLiteral("Hund"), QStringLiteral("Igel")};
        QTest::newRow("teachers' folder") << 02775u << QStringList();
    }
    void onlyTheTeachersListDeletes() {
        QFETCH(uint, folderMode);
        QFETCH(QStringList, left);
        const ResultsPlace here = place(QStringLiteral("raum3"));
        ResultsStore store(here);
        QVERIFY(store.open());
        QVERIFY(store.add(answer(QStringLiteral("lena"), QStringLiteral("Hund"), monday)));
        // 1 January 2099.
        QVERIFY(store.add(answer(QStringLiteral("lena"), QStringLiteral("Igel"), 4070908800000)));
        QVERIFY(QDir().mkpath(here.classesFolder));
        ClassList list = {};
        list.deleteAllResults(monday + 1000);
        QCOMPARE(writeClassList(here.classListPath(), list), QString());
        QCOMPARE(::chmod(QFile::encodeName(here.classesFolder).constData(), mode_t(folderMode)), 0);
        QVERIFY(store.publish());
        QCOMPARE(storedWords(store.localPath()), left);
        QCOMPARE(storedWords(QDir(shared()).filePath(store.publishedName())), left);
    }

    // A deletion that fails is no deletion: nothing is published, the copy
    // in the folder stays as it was, and the next publish tries again.
    void failedDeletionPublishesNothing() {
        const ResultsPlace here = place(QStringLiteral("raum3"));
        ResultsStore store(here);
        QVERIFY(store.open());
        QVERIFY(store.add(answer(QStringLiteral("lena"), QStringLiteral("Hund"), monday)));
        QVERIFY(store.publish());
        ClassList list;
        list.deleteResultsOf(QStringLiteral("lena"), monday + 1000);
        QVERIFY(QDir().mkpath(here.classesFolder));
        QCOMPARE(writeClassList(here.classListPath(), list), QString());
        {
            // Another writer holds the database meanwhile.
            ResultsDatabase other(store.localPath(), ResultsDatabase::Mode::Write);
            QSqlQuery lock(other.db());
            QVERIFY(lock.exec(QStringLiteral("BEGIN IMMEDIATE")));
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("nicht entfernt")));
            QVERIFY(!store.publish());
            QCOMPARE(storedWords(QDir(shared()).filePath(store.publishedName())),
                     QStringList{QStringLiteral("Hund")});
            QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));
        }
        QVERIFY(store.publish());
        QCOMPARE(storedWords(QDir(shared()).filePath(store.publishedName())), QStringList());
    }

    // A second copy of the program by the same account gets a database of
    // its own, and a copy of its own in the folder.
    void secondCopyOfTheProgramGetsItsOwnDatabase() {
        ResultsStore first(place(QStringLiteral("raum1")));
        ResultsStore second(place(QStringLiteral("raum1")));
        QVERIFY(first.open());
        QVERIFY(second.open());
        QVERIFY(first.localPath() != second.localPath());
        QVERIFY(first.add(answer(QStringLiteral("lena"), QStringLiteral("Hund"), monday)));
        QVERIFY(second.add(answer(QStringLiteral("max"), QStringLiteral("Igel"), monday)));
        QVERIFY(first.publish());
        QVERIFY(second.publish());
        QCOMPARE(copiesIn(shared()).size(), 2);
        QCOMPARE(readMergedResults(shared(), QString(), ClassList()).answers.size(), 2);
    }

    // Copies that cannot be read are named and skipped; a copy from a newer
    // program is read while its tables fit; links out of the folder are not
    // followed; the rest is used.
    void mergeSkipsWhatCannotBeRead() {
        ResultsStore good(place(QStringLiteral("raum1")));
        QVERIFY(good.open());
        QVERIFY(good.add(answer(QStringLiteral("lena"), QStringLiteral("Hund"), monday)));
        QVERIFY(good.publish());
        const QString goodCopy = QDir(shared()).filePath(copiesIn(shared()).first());
        const auto folderFile = [&](const char *name) {
            return QDir(shared()).filePath(QString::fromLatin1(name));
        };

        QFile garbage(folderFile("kaputt.sqlite"));
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write("Das ist keine Datenbank.\n");
        garbage.close();
        QFile copy(goodCopy);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        const QByteArray bytes = copy.readAll();
        QFile half(folderFile("halb.sqlite"));
        QVERIFY(half.open(QIODevice::WriteOnly));
        half.write(bytes.left(bytes.size() / 2));
        half.close();

        // Newer programs: one whose tables still fit, one whose do not.
        QVERIFY(QFile::copy(goodCopy, folderFile("neuer.sqlite")));
        { ResultsDatabase newer(folderFile("neuer.sqlite"), ResultsDatabase::Mode::ReadLive); }
        for (const auto &[name, statements] :
             {std::pair{"neuer.sqlite", QStringList{QStringLiteral("UPDATE info SET value = "
                                                                   "'anders' WHERE key = 'copy'"),
                                                    QStringLiteral("UPDATE answers SET word = "
                                                                   "'Igel'"),
                                                    QStringLiteral("PRAGMA user_version = 9")}},
              std::pair{"fremd.sqlite", QStringList{QStringLiteral("CREATE TABLE antworten(x)"),
                                                    QStringLiteral("PRAGMA user_version = 9")}}}) {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QString::fromLatin1(name));
            db.setDatabaseName(folderFile(name));
            QVERIFY(db.open());
            for (const QString &statement : statements)
                QVERIFY2(QSqlQuery(db).exec(statement), qPrintable(statement));
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QString::fromLatin1(name));
        }
        QVERIFY(QFile::link(goodCopy, folderFile("verweis.sqlite")));

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("übersprungen")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("übersprungen")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("übersprungen")));
        const MergedResults merged = readMergedResults(shared(), QString(), ClassList());
        QCOMPARE(words(merged), (QStringList{QStringLiteral("Hund"), QStringLiteral("Igel")}));
        QCOMPARE(merged.copiesRead, 2);
        const QString skipped = merged.skipped.join(QLatin1Char(' '));
        QVERIFY2(skipped.contains(QStringLiteral("kaputt.sqlite")) &&
                     skipped.contains(QStringLiteral("halb.sqlite")) &&
                     skipped.contains(QStringLiteral("fremd.sqlite (von einer neueren")),
                 qPrintable(skipped));
        QCOMPARE(merged.skipped.size(), 3);
    }

    // Thirty computers record 200 answers each into one shared folder at
    // the same time; afterwards every copy opens and every answer is there
    // once.
    void thirtyComputersAtOnce() {
        QList<QProcess *> computers;
        for (int c = 1; c <= 30; ++c) {
            auto *p = new QProcess(this);
            const QString name = QStringLiteral("pc%1").arg(c, 2, 10, QLatin1Char('0'));
            p->start(QStringLiteral(TF_RESULTS_HELPER),
                     {shared(), dir->filePath(QStringLiteral("lokal-") + name), name,
                      QStringLiteral("kind%1").arg(c), QStringLiteral("200")});
            computers << p;
        }
        QElapsedTimer clock;
        clock.start();
        for (QProcess *p : computers) {
            QVERIFY(p->waitForFinished(int(qMax<qint64>(1000, 180000 - clock.elapsed()))));
            QCOMPARE(p->exitCode(), 0);
        }
        const MergedResults merged = readMergedResults(shared(), QString(), ClassList());
        QCOMPARE(merged.skipped, QStringList());
        QCOMPARE(merged.copiesRead, 30);
        QCOMPARE(merged.answers.size(), 6000);
        QCOMPARE(merged.levelEnds.size(), 240);
        QSet<QString> distinct;
        for (const AnswerRow &row : merged.answers)
            distinct.insert(row.answer.word);
        QCOMPARE(distinct.size(), 6000);
        QCOMPARE(QDir(shared()).entryList(QDir::Files | QDir::Hidden).size(), 30);
    }
};

QTEST_GUILESS_MAIN(TestResults)
#include "test_results.moc"
