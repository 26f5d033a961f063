/*
 * Exercises the classroom results path from end to end. ResultsStore records answers and level
 * ends in a working database per account and publishes a copy into the shared results folder.
 * readMergedResults reads every copy there, optionally through a local cache, with the account's
 * own database in place of its published copy, and filtered by class or child. ResultsRecorder
 * reads, saves and keeps the teachers' class list. QtTest calls init before each test, so every
 * test starts with an empty temporary directory. The helpers answer, monday, copiesIn, words,
 * storedWords and runSql come from resultsfixtures.
 */
#include "classroom/resultsdatabase.h"
#include "classroom/resultsreader.h"
#include "classroom/resultsrecorder.h"
#include "classroom/resultsstore.h"
#include "resultsfixtures.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace resultsfixtures;

namespace {
// A millisecond time far past any real answer; the tests use it as a date the reader must refuse
// as impossible.
const qint64 in2099 = 4083955200000; // 1 June 2099

// Builds a fixture answer and moves it into another class, for tests where one shared folder holds
// several classes.
AnswerRecord answerIn(const QString &className, const QString &child, const QString &word,
                      qint64 atMs) {
    AnswerRecord a = answer(child, word, atMs);
    a.who.className = className;
    return a;
}

// Returns a sorted copy, so comparisons do not depend on the order in which copies are read.
QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

// Collects the computer label of each merged answer, one entry per answer, sorted. With one answer
// per copy, as in clonedComputersAreToldApart, this gives one label per copy.
QStringList computersOf(const MergedResults &merged) {
    QStringList out;
    for (const AnswerRow &row : merged.answers)
        out << row.computer;
    return sorted(out);
}

// Runs `work` on a thread of its own: work that hangs ends the test with a
// message instead of holding it for hours.
template <typename Work> auto within(std::chrono::milliseconds limit, const char *what, Work work) {
    // The thread is detached, so a read that never returns is never waited for. If the future is
    // not ready within the limit, qFatal aborts the whole test process with the message. Otherwise
    // get() hands back the work's result.
    std::packaged_task<decltype(work())()> task(std::move(work));
    auto done = task.get_future();
    std::thread(std::move(task)).detach();
    if (done.wait_for(limit) != std::future_status::ready)
        qFatal("%s still runs after %lld ms", what, qlonglong(limit.count()));
    return done.get();
}

// Makes a hostile file, or many, in the results folder beside a real copy.
using MakeHostile = std::function<void(const QString &folder, const QString &realCopy)>;

// Every file made by a MakeHostile gets this one name, which is why each expected skip reason
// starts with x.sqlite.
QString hostilePath(const QString &folder) {
    return QDir(folder).filePath(QStringLiteral("x.sqlite"));
}

// A real copy, changed by SQL.
MakeHostile changedCopy(const QStringList &statements) {
    // The SQL runs on a byte copy of a real published copy, so the file keeps a valid database
    // header and the expected tables except where the statements change them.
    return [statements](const QString &folder, const QString &realCopy) {
        QVERIFY(QFile::copy(realCopy, hostilePath(folder)));
        runSql(hostilePath(folder), statements);
    };
}

// A copy whose answers are a view over a query that counts without end.
MakeHostile endlessView(const char *condition) {
    // The view replaces the answers table with the same column names, all rows dated at monday.
    // The second argument appends a condition: "WHERE i < 0" never matches, so the scan runs on
    // without yielding a row, while an empty condition yields rows without end.
    return changedCopy(
        {QStringLiteral("DROP TABLE answers"),
         QStringLiteral("CREATE VIEW answers AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                        "SELECT i + 1 FROM n) SELECT 'lena' AS child, '3b' AS class, %1 AS at, "
                        "'de' AS language, 0 AS kind, 1 AS level, 'Hund' AS word, 'Hund' AS "
                        "placed, 1 AS right, 1 AS seconds, 0 AS hint, 0 AS gave_up FROM n %2")
             .arg(monday)
             .arg(QLatin1String(condition))});
}

// A file of these bytes and nothing else.
MakeHostile fileOf(const QByteArray &bytes) {
    // Writes exactly these bytes, the empty array included, for files that are no database at all.
    return [bytes](const QString &folder, const QString &) {
        QFile file(hostilePath(folder));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    };
}

// A copy of its own with one answer that could be real and two that
// cannot; with `fileTime`, the file claims to be written then.
MakeHostile datedCopy(const QDateTime &fileTime = QDateTime()) {
    // The rewritten copy claims a copy id and a computer of its own, so it counts as one more
    // copy. Of its three answers, only Gut at monday is plausible: Zukunft is dated in2099 and
    // Vergangen 1000 ms after the epoch, and both are expected to be counted as impossible dates.
    return [fileTime](const QString &folder, const QString &realCopy) {
        changedCopy({QStringLiteral("UPDATE info SET value = 'anders' WHERE key = 'copy'"),
                     QStringLiteral("UPDATE info SET value = 'raum9' WHERE key = 'computer'"),
                     QStringLiteral("DELETE FROM answers"),
                     QStringLiteral("INSERT INTO answers(child, class, at, language, kind, "
                                    "level, word, placed, right, seconds, hint, gave_up) VALUES "
                                    "('lena', '3b', %1, 'de', 0, 1, 'Gut', 'Gut', 1, 3, 0, 0), "
                                    "('lena', '3b', %2, 'de', 0, 1, 'Zukunft', 'Zukunft', 1, 3, "
                                    "0, 0), ('lena', '3b', 1000, 'de', 0, 1, 'Vergangen', "
                                    "'Vergangen', 1, 3, 0, 0)")
                         .arg(monday)
                         .arg(in2099)})(folder, realCopy);
        // A file time in the future shows that the file's own date does not make future answers
        // count.
        if (fileTime.isValid()) {
            QFile file(hostilePath(folder));
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(fileTime, QFileDevice::FileModificationTime));
        }
    };
}
} // namespace

// Registers MakeHostile with the meta-type system so it can travel in a QTest data column.
Q_DECLARE_METATYPE(MakeHostile)

class TestResults : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;

    // The shared results folder that every computer publishes into.
    QString shared() const { return dir->filePath(QStringLiteral("Ergebnisse")); }
    // A place for one computer. It has a local folder per computer name, so stores of different
    // computers never share a working database, and a classes folder for the teachers' list. The
    // string kind shows up in the published name after the computer name.
    ResultsPlace place(const QString &computer) const {
        return {shared(), dir->filePath(QStringLiteral("lokal-") + computer), computer,
                QStringLiteral("kind"), dir->filePath(QStringLiteral("Klassen"))};
    }

private Q_SLOTS:
    // A new temporary directory for each test, so no copy, cache or class list carries over from
    // one test into the next; replacing the unique_ptr removes the old directory.
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir().mkpath(shared()));
    }

    // The answers as they were given, in a copy the teachers' group may read
    // and nobody else; the working database is the account's alone.
    void publishedCopyHoldsEverything() {
        ResultsStore store(place(QStringLiteral("raum3")));
        QVERIFY(store.open());
        // A word with non-ASCII letters checks that text survives publishing and reading
        // unchanged.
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
        // Masking with 0x0777 keeps only the User, Group and Other flags of QFileDevice and drops
        // the Owner flags. The published copy must be readable by the group and by nobody else.
        QCOMPARE(QFileInfo(QDir(shared()).filePath(copies.first())).permissions() & 0x0777,
                 QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadGroup);
        QCOMPARE(QFileInfo(store.localPath()).permissions() & 0x0777,
                 QFileDevice::ReadUser | QFileDevice::WriteUser);
        // Hidden files are listed too, so publishing must leave exactly one file in the folder and
        // no temporary or journal file beside it.
        QVERIFY(QDir(shared()).entryList(QDir::Hidden | QDir::Files).size() == 1);

        // An empty local path and an empty class list mean that every copy is read and no deletion
        // mark hides anything.
        const MergedResults merged = readMergedResults(shared(), QString(), ClassList());
        QCOMPARE(merged.skipped, QStringList());
        QCOMPARE(merged.answers.size(), 3);
        // Index 2 is the empty Igel answer: the empty placed string and the gave-up flag both
        // survive the round trip.
        QCOMPARE(merged.answers[2].answer.placed, QString());
        QVERIFY(merged.answers[2].answer.gaveUp);
        const AnswerRow &hund = merged.answers[1];
        QCOMPARE(hund.computer, QStringLiteral("raum3"));
        QCOMPARE(hund.answer.word, QStringLiteral("Hund"));
        // The expected value is what the fixture records as placed for a wrong Hund.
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
        // Passing the working database's path makes the reader use it instead of this store's
        // published copy. The result is one copy read with four answers, not two copies with
        // seven.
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
        // The number of answers held by the last successful publish; the reader compares against
        // it without a lock.
        std::atomic<int> published{1};
        std::atomic<bool> stop{false};
        // The writer adds and publishes up to 59 more times, so a full run ends with 60 answers.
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
            // This is read before the merged read, so the copy seen must hold at least this many
            // answers; it may hold more, because the writer keeps going during the read.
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
        // At least two reads must overlap the writer, or the test would show nothing about reading
        // during a publish.
        QVERIFY(reads > 1);
        // Once the writer has finished, the copy holds Wort0 through Wort59: stop is only set
        // after the loop has run to its end.
        QCOMPARE(readMergedResults(shared(), QString(), ClassList()).answers.size(), 60);
    }

    // A results folder that cannot take the copy loses nothing: the answers
    // wait in the working database, one log line says so, and the next
    // publish that reaches the folder brings them all.
    void unreachableFolderLosesNothing_data() {
        // Three ways the folder can fail: it is missing, a plain file stands in its place, or it
        // exists but cannot be written.
        QTest::addColumn<QString>("kind");
        QTest::newRow("share not mounted") << "missing";
        QTest::newRow("a file in its place") << "file";
        QTest::newRow("no permission") << "read-only";
    }
    void unreachableFolderLosesNothing() {
        QFETCH(QString, kind);
        // The superuser ignores folder permissions, so the read-only case would not fail to
        // publish.
        if (kind == QLatin1String("read-only") && ::geteuid() == 0)
            QSKIP("root writes into read-only folders");
        // Each case starts by removing the folder made by init; the missing case leaves it that
        // way.
        QDir(shared()).removeRecursively();
        if (kind == QLatin1String("file"))
            QVERIFY(QFile(shared()).open(QIODevice::WriteOnly));
        if (kind == QLatin1String("read-only")) {
            QVERIFY(QDir().mkpath(shared()));
            // Read and enter for the owner only, without write permission, so no copy can be
            // created inside.
            QFile::setPermissions(shared(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        }
        ResultsStore store(place(QStringLiteral("raum2")));
        QVERIFY(store.open());
        QVERIFY(store.add(answer(QStringLiteral("lena"), QStringLiteral("Hund"), monday)));
        // The first failed publish must log exactly one warning that the answers will be sent
        // later.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("nachgereicht")));
        QVERIFY(!store.publish());
        // From here on, any further message fails the test: the second failed publish must stay
        // silent.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        QVERIFY(store.add(answer(QStringLiteral("lena"), QStringLiteral("Igel"), monday + 5)));
        QVERIFY(!store.publish());

        if (kind == QLatin1String("file"))
            QVERIFY(QFile::remove(shared()));
        // Write permission is given back before the folder is made again; for the missing and file
        // cases the path does not exist at this point, and the result is not checked.
        QFile::setPermissions(shared(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner);
        QVERIFY(QDir().mkpath(shared()));
        // A single publish into a reachable folder carries both answers that waited in the working
        // database.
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
        // The class list gives children their ids, and answers are recorded under those ids rather
        // than under names.
        const QString lena = list.classes[0].children[0].id;
        const QString max = list.classes[0].children[1].id;
        QVERIFY(a.add(answer(lena, QStringLiteral("Hund"), monday)));
        QVERIFY(a.add(answer(max, QStringLiteral("Igel"), monday + 1)));
        // monday + 86400000 is one day later, and on the other computer.
        QVERIFY(b.add(answer(lena, QStringLiteral("Ente"), monday + 86400000)));
        QVERIFY(a.publish());
        QVERIFY(b.publish());
        QCOMPARE(readMergedResults(shared(), QString(), list).answers.size(), 3);
        // One child's read, as that child's start screen makes it.
        QCOMPARE(words(readMergedResults(shared(), QString(), list, {QString(), lena})),
                 (QStringList{QStringLiteral("Ente"), QStringLiteral("Hund")}));

        // The mark is dated two days after monday, after all three answers, so both of Lena's
        // answers fall before it.
        list.deleteResultsOf(lena, monday + 2 * 86400000);
        const ResultsPlace teacher = place(QStringLiteral("raum3"));
        QVERIFY(QDir().mkpath(teacher.classesFolder));
        // The list goes into the teachers' classes folder, the one place a publish takes deletions
        // from.
        QCOMPARE(writeClassList(teacher.classListPath(), list), QString());
        // Given the list, the reader hides Lena's rows at once, before any computer has published
        // again.
        QCOMPARE(words(readMergedResults(shared(), QString(), list)),
                 QStringList{QStringLiteral("Igel")});
        QVERIFY(a.publish());
        QVERIFY(b.publish());
        // Gone from the copies themselves, read without the class list.
        QCOMPARE(words(readMergedResults(shared(), QString(), ClassList())),
                 QStringList{QStringLiteral("Igel")});
        // dir->path() holds no copies itself, so only a's working database is read; this shows the
        // purge reached the store's own data and not just its copy.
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
        // With 0777 any account may write the classes folder, so its list deletes nothing. With
        // 02775 only the owner and the group may write, and the set-group-id bit is on; that list
        // deletes both answers.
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
        // An empty list that carries only a mark deleting all results.
        ClassList list = {};
        // The mark is one second after monday, so Hund falls before it, while Igel, dated 2099,
        // must be taken as well.
        list.deleteAllResults(monday + 1000);
        QCOMPARE(writeClassList(here.classListPath(), list), QString());
        // The mode is set after the list is written, so the same file is judged only by who could
        // have written its folder.
        QCOMPARE(::chmod(QFile::encodeName(here.classesFolder).constData(), mode_t(folderMode)), 0);
        QVERIFY(store.publish());
        // The working database and the published copy must agree.
        QCOMPARE(storedWords(store.localPath()), left);
        QCOMPARE(storedWords(QDir(shared()).filePath(store.publishedName())), left);
    }

    // The teacher's first class list makes its folder beside the library.
    void firstClassListMakesItsFolder() {
        // No classes folder is made first: saving the list has to create it.
        ResultsRecorder recorder(place(QStringLiteral("raum3")));
        ClassList list;
        list.addChildren(QStringLiteral("3b"), {QStringLiteral("Lena")});
        QCOMPARE(recorder.saveClassList(list), QString());
        // value(0) gives an empty class instead of failing when nothing was read back.
        QCOMPARE(recorder.classList().list.classes.value(0).children.size(), 1);
    }

    // Each computer keeps the last list it read: while the classes folder
    // cannot be reached, that one is shown, and the folder named; never a
    // list refused or removed where the folder answers.
    void theLastListOutlivesAnOutage_data() {
        QTest::addColumn<QString>("outage");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("fromCache");
        QTest::addColumn<bool>("unreachable");
        const QStringList lena{QStringLiteral("Lena")};
        // Columns: how the folder is taken away, the child names shown afterwards, whether they
        // come from the kept copy, and whether the folder is named as unreachable.
        QTest::newRow("folder gone") << "gone" << lena << true << true;
        QTest::newRow("a file where the folder was") << "file" << lena << true << true;
        QTest::newRow("list refused") << "refused" << QStringList() << false << false;
        QTest::newRow("list removed, then folder gone")
            << "removed" << QStringList() << false << false;
    }
    void theLastListOutlivesAnOutage() {
        QFETCH(QString, outage);
        QFETCH(QStringList, names);
        QFETCH(bool, fromCache);
        QFETCH(bool, unreachable);
        const ResultsPlace here = place(QStringLiteral("raum3"));
        ResultsRecorder recorder(here);
        ClassList list;
        list.addChildren(QStringLiteral("3b"), {QStringLiteral("Lena")});
        QVERIFY(QDir().mkpath(here.classesFolder));
        QCOMPARE(writeClassList(here.classListPath(), list), QString());
        // This first read, with the folder reachable, is the one the later reads can fall back on.
        QVERIFY(recorder.classList().unreachable.isEmpty());
        const QString away = here.classesFolder + QStringLiteral(".weg");
        if (outage == QLatin1String("refused")) {
            // The folder stays reachable but becomes writable by every account, so its list is
            // refused, and no kept copy is shown in its place.
            QCOMPARE(::chmod(QFile::encodeName(here.classesFolder).constData(), 0777), 0);
        } else {
            if (outage == QLatin1String("removed")) {
                // Removing the list while the folder answers counts as having no list, and the
                // kept copy goes with it, as the stat check below expects.
                QVERIFY(QFile::remove(here.classListPath()));
                QVERIFY(!recorder.classList().exists);
            }
            // The rename makes the folder disappear without deleting the list inside it.
            QVERIFY(QDir().rename(here.classesFolder, away));
            if (outage == QLatin1String("file")) {
                QFile file(here.classesFolder);
                QVERIFY(file.open(QIODevice::WriteOnly));
            }
        }
        const ClassListReading reading = recorder.classList();
        QStringList shown;
        for (const SchoolClass &c : reading.list.classes)
            for (const Child &child : c.children)
                shown << child.name;
        QCOMPARE(shown, names);
        QCOMPARE(reading.fromCache, fromCache);
        QCOMPARE(reading.unreachable, unreachable ? here.classesFolder : QString());
        if (outage == QLatin1String("refused"))
            QVERIFY(!reading.refused.isEmpty());
        // The kept copy is this account's alone.
        const QString kept = QDir(here.localFolder).filePath(QStringLiteral("Klassenliste.json"));
        // stat gives the raw mode bits, which are compared with 0600.
        struct stat st {};
        const bool isKept = ::stat(QFile::encodeName(kept).constData(), &st) == 0;
        // Only the removed case, where the folder reported that there is no list, drops the kept
        // copy.
        QCOMPARE(isKept, outage != QLatin1String("removed"));
        if (isKept)
            QCOMPARE(st.st_mode & 07777, mode_t(0600));
    }

    // Nothing kept: an outage is said, and a folder beside the library that
    // the first list has not made yet is none.
    void withoutAKeptListTheOutageIsSaid() {
        ResultsPlace here = place(QStringLiteral("raum3"));
        QCOMPARE(ResultsRecorder(here).classList().unreachable, QString());
        // A path that was never created stands for a server folder that cannot be reached. With
        // nothing kept, the reading names it and shows no classes.
        here.classesFolder = dir->filePath(QStringLiteral("Schulserver/Klassen"));
        const ClassListReading reading = ResultsRecorder(here).classList();
        QCOMPARE(reading.unreachable, here.classesFolder);
        QVERIFY(!reading.fromCache);
        QVERIFY(reading.list.classes.isEmpty());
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
        // Deletes Lena's results up to one second after monday, which covers the Hund answer that
        // has already been published.
        list.deleteResultsOf(QStringLiteral("lena"), monday + 1000);
        QVERIFY(QDir().mkpath(here.classesFolder));
        QCOMPARE(writeClassList(here.classListPath(), list), QString());
        {
            // Another writer holds the database meanwhile.
            ResultsDatabase other(store.localPath(), ResultsDatabase::Mode::Write);
            QSqlQuery lock(other.db());
            // BEGIN IMMEDIATE takes SQLite's write lock at once, so the store cannot delete any
            // rows while this transaction is open.
            QVERIFY(lock.exec(QStringLiteral("BEGIN IMMEDIATE")));
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("nicht entfernt")));
            QVERIFY(!store.publish());
            // The folder still holds the earlier copy with Hund, unchanged.
            QCOMPARE(storedWords(QDir(shared()).filePath(store.publishedName())),
                     QStringList{QStringLiteral("Hund")});
            // The lock is released before the other connection goes out of scope.
            QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));
        }
        // With the lock gone, the same mark is applied on the next publish, and the copy ends up
        // empty.
        QVERIFY(store.publish());
        QCOMPARE(storedWords(QDir(shared()).filePath(store.publishedName())), QStringList());
    }

    // A second copy of the program by the same account gets a database of
    // its own, and a copy of its own in the folder.
    void secondCopyOfTheProgramGetsItsOwnDatabase() {
        // Same computer name and same place: the two stores must still choose different local
        // databases and different published names.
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
    // program is read while its tables fit; links are named, not followed;
    // the rest is used.
    void mergeSkipsWhatCannotBeRead() {
        ResultsStore good(place(QStringLiteral("raum1")));
        QVERIFY(good.open());
        QVERIFY(good.add(answer(QStringLiteral("lena"), QStringLiteral("Hund"), monday)));
        QVERIFY(good.publish());
        // The one real copy; every other file here is made from it or placed beside it.
        const QString goodCopy = QDir(shared()).filePath(copiesIn(shared()).first());
        const auto folderFile = [&](const char *name) {
            return QDir(shared()).filePath(QString::fromLatin1(name));
        };

        // Text bytes under a .sqlite name.
        QFile garbage(folderFile("kaputt.sqlite"));
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write("Das ist keine Datenbank.\n");
        garbage.close();
        QFile copy(goodCopy);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        const QByteArray bytes = copy.readAll();
        // The first half of a real copy: its header is intact, but the rest is cut off.
        QFile half(folderFile("halb.sqlite"));
        QVERIFY(half.open(QIODevice::WriteOnly));
        half.write(bytes.left(bytes.size() / 2));
        half.close();

        // Newer programs: one whose tables still fit, one whose do not.
        QVERIFY(QFile::copy(goodCopy, folderFile("neuer.sqlite")));
        { ResultsDatabase newer(folderFile("neuer.sqlite"), ResultsDatabase::Mode::ReadLive); }
        // A newer user_version over tables that still fit. It gets a copy id of its own, so it is
        // not taken for the good copy, and its word becomes Igel to show where that answer came
        // from.
        runSql(folderFile("neuer.sqlite"),
               {QStringLiteral("UPDATE info SET value = 'anders' WHERE key = 'copy'"),
                QStringLiteral("UPDATE answers SET word = 'Igel'"),
                QStringLiteral("PRAGMA user_version = 9")});
        // A database whose only table is one the reader does not know, marked with the same newer
        // version; this one is skipped.
        runSql(folderFile("fremd.sqlite"), {QStringLiteral("CREATE TABLE antworten(x)"),
                                            QStringLiteral("PRAGMA user_version = 9")});
        // A symbolic link to the good copy is named and not followed, even though its target is
        // valid.
        QVERIFY(QFile::link(goodCopy, folderFile("verweis.sqlite")));

        // One skip warning is expected for each of the four unreadable files.
        for (int reason = 0; reason < 4; ++reason)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("übersprungen")));
        const MergedResults merged = readMergedResults(shared(), QString(), ClassList());
        QCOMPARE(words(merged), (QStringList{QStringLiteral("Hund"), QStringLiteral("Igel")}));
        // Two copies are read: the good one and the newer one whose tables fit.
        QCOMPARE(merged.copiesRead, 2);
        const QString skipped = merged.skipped.join(QLatin1Char(' '));
        QVERIFY2(skipped.contains(QStringLiteral("kaputt.sqlite")) &&
                     skipped.contains(QStringLiteral("halb.sqlite")) &&
                     skipped.contains(QStringLiteral("fremd.sqlite (von einer neueren")) &&
                     skipped.contains(QStringLiteral("verweis.sqlite (keine gewöhnliche Datei)")),
                 qPrintable(skipped));
        QCOMPARE(merged.skipped.size(), 4);
    }

    // A file in the results folder may come from a child's account that
    // means harm. Whatever it is, it is looked at briefly, named in one
    // line or counted, and the real copies beside it are all read, by the
    // overview's read and by --results-csv alike.
    void hostileCopies_data() {
        // Each row gives what to put into the folder, the single skip line expected (empty when
        // the file is read), the words read from it, how many of its answers have impossible
        // dates, and a time limit after which the test aborts.
        QTest::addColumn<MakeHostile>("make");
        QTest::addColumn<QString>("skipped");
        QTest::addColumn<QStringList>("readFromIt");
        QTest::addColumn<int>("impossible");
        // Only a hang fails on time: the reads take a fraction of this.
        QTest::addColumn<int>("hangGuardMs");
        const QString unknown = QStringLiteral("x.sqlite (unbekannter Aufbau)");
        const QString notAFile = QStringLiteral("x.sqlite (keine gewöhnliche Datei)");
        QTest::newRow("answers a recursive view that never ends")
            << endlessView("WHERE i < 0") << unknown << QStringList() << 0 << 30000;
        QTest::newRow("answers a view of endless rows")
            << endlessView("") << unknown << QStringList() << 0 << 30000;
        QTest::newRow("a trigger")
            << changedCopy({QStringLiteral(
                   "CREATE TRIGGER t BEFORE INSERT ON answers BEGIN SELECT 1; END")})
            << unknown << QStringList() << 0 << 30000;
        // The index keeps a name the reader expects but covers an expression, and the copy is
        // still refused.
        QTest::newRow("an index by a known name over an expression")
            << changedCopy({QStringLiteral("DROP INDEX answers_by_class"),
                            QStringLiteral("CREATE INDEX answers_by_class ON answers(class, "
                                           "abs(at))")})
            << unknown << QStringList() << 0 << 30000;
        QTest::newRow("a table more") << changedCopy({QStringLiteral("CREATE TABLE notes(x)")})
                                      << unknown << QStringList() << 0 << 30000;
        QTest::newRow("a view more")
            << changedCopy({QStringLiteral("CREATE VIEW v AS SELECT * FROM answers")}) << unknown
            << QStringList() << 0 << 30000;
        QTest::newRow("a column missing")
            << changedCopy({QStringLiteral("ALTER TABLE answers DROP COLUMN hint")}) << unknown
            << QStringList() << 0 << 30000;
        // Generated columns do not appear in table_info; the expected result is still the refusal.
        QTest::newRow("a computed column, hidden from table_info")
            << changedCopy({QStringLiteral("ALTER TABLE answers ADD COLUMN w AS (word || word)")})
            << unknown << QStringList() << 0 << 30000;
        QTest::newRow("a newer schema version with other tables")
            << changedCopy({QStringLiteral("CREATE TABLE answers_v2(x)"),
                            QStringLiteral("PRAGMA user_version = 9")})
            << QStringLiteral("x.sqlite (von einer neueren Programmversion)") << QStringList() << 0
            << 30000;
        // One byte over 64 MiB: 64 * 1024 * 1024 + 1 = 67108865 bytes.
        QTest::newRow("over 64 MiB")
            << MakeHostile([](const QString &folder, const QString &realCopy) {
                   QVERIFY(QFile::copy(realCopy, hostilePath(folder)));
                   // Sparse: it costs no disk, and the valid header is kept.
                   QVERIFY(QFile::resize(hostilePath(folder), 64 * 1024 * 1024 + 1));
               })
            << QStringLiteral("x.sqlite (größer als 64 MiB)") << QStringList() << 0 << 30000;
        QTest::newRow("junk bytes")
            << fileOf("Das ist keine Datenbank, aber lang genug.\n")
            << QStringLiteral("x.sqlite (keine Ergebnis-Datenbank)") << QStringList() << 0 << 30000;
        QTest::newRow("empty file")
            << fileOf(QByteArray()) << QStringLiteral("x.sqlite (leere Datei)") << QStringList()
            << 0 << 30000;
        QTest::newRow("a FIFO") << MakeHostile([](const QString &folder, const QString &) {
            QCOMPARE(::mkfifo(QFile::encodeName(hostilePath(folder)).constData(), 0644), 0);
        }) << notAFile << QStringList()
                                << 0 << 30000;
        QTest::newRow("a link to a real copy")
            << MakeHostile([](const QString &folder, const QString &realCopy) {
                   QVERIFY(QFile::link(realCopy, hostilePath(folder)));
               })
            << notAFile << QStringList() << 0 << 30000;
        // This copy is read as a copy of its own: Gut counts, two answers are counted as
        // impossible, and there is no skip line.
        QTest::newRow("answers from 2099 and 1970")
            << datedCopy() << QString() << QStringList{QStringLiteral("Gut")} << 2 << 30000;
        QTest::newRow("answers from 2099 in a file dated 2099")
            << datedCopy(QDateTime(QDate(2099, 12, 31), QTime(12, 0), Qt::UTC)) << QString()
            << QStringList{QStringLiteral("Gut")} << 2 << 30000;
        // Ten thousand files with one fault are folded into a single counted line instead of ten
        // thousand names; their time limit is longer.
        QTest::newRow("10,000 junk files")
            << MakeHostile([](const QString &folder, const QString &) {
                   for (int i = 0; i < 10000; ++i) {
                       QFile file(QDir(folder).filePath(QStringLiteral("x%1.sqlite").arg(i)));
                       QVERIFY(file.open(QIODevice::WriteOnly));
                       file.write("Kein SQLite, nur Text.\n");
                   }
               })
            << QStringLiteral("10000 Dateien: keine Ergebnis-Datenbank") << QStringList() << 0
            << 120000;
    }
    void hostileCopies() {
        QFETCH(MakeHostile, make);
        QFETCH(QString, skipped);
        QFETCH(QStringList, readFromIt);
        QFETCH(int, impossible);
        QFETCH(int, hangGuardMs);
        const QStringList realWords{QStringLiteral("Ente"), QStringLiteral("Hund"),
                                    QStringLiteral("Igel")};
        // Three real copies, from raum1 to raum3, with one word each.
        for (int c = 0; c < realWords.size(); ++c) {
            ResultsStore store(place(QStringLiteral("raum%1").arg(c + 1)));
            QVERIFY(store.open());
            QVERIFY(store.add(answer(QStringLiteral("lena"), realWords[c], monday + c)));
            QVERIFY(store.publish());
        }
        // The first real copy in the listing is the source for files that are copied or linked.
        make(shared(), QDir(shared()).filePath(copiesIn(shared()).first()));
        // A failed QVERIFY inside make only returns from the lambda, so the failure is checked
        // here before the test goes on.
        if (QTest::currentTestFailed())
            return;
        QStringList expectedWords = realWords + readFromIt;
        expectedWords.sort();
        const std::chrono::milliseconds guard(hangGuardMs);

        // One log line for the fault, however many files share it.
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(skipped.isEmpty() ? QStringLiteral("unmöglichem Datum")
                                                               : QStringLiteral("übersprungen")));
        // failOnWarning stays in force for the rest of this function, so the read through the
        // cache may log nothing beyond its own expected line.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        const QString folder = shared();
        // folder is captured by value because, after a time out, the detached thread may still
        // run.
        const MergedResults merged = within(guard, "the merged read", [folder] {
            return readMergedResults(folder, QString(), ClassList());
        });
        QCOMPARE(merged.skipped, skipped.isEmpty() ? QStringList() : QStringList{skipped});
        QCOMPARE(words(merged), expectedWords);
        // A file that is read counts as one more copy; a skipped one does not.
        QCOMPARE(merged.copiesRead, realWords.size() + (skipped.isEmpty() ? 1 : 0));
        QCOMPARE(merged.impossibleDates, impossible);
        // Read through a local cache, the same.
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(skipped.isEmpty() ? QStringLiteral("unmöglichem Datum")
                                                               : QStringLiteral("übersprungen")));
        // A cache folder that does not exist yet; the read through it must report the same skip
        // line, words and impossible count as the direct read.
        const QString cache = dir->filePath(QStringLiteral("cache"));
        const MergedResults viaCache = within(guard, "the read through the cache", [folder, cache] {
            return readMergedResults(folder, QString(), ClassList(), {}, cache);
        });
        QCOMPARE(viaCache.skipped, merged.skipped);
        QCOMPARE(words(viaCache), expectedWords);
        QCOMPARE(viaCache.impossibleDates, impossible);

        // The command a school's IT runs reads the same.
        QTemporaryDir home;
        // The program finds its results folder in a settings file under a private HOME and XDG
        // config folder, so the user's own settings are never used.
        QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("config/tintenfunkel"))));
        QSettings settings(home.filePath(QStringLiteral("config/tintenfunkel/tintenfunkel.conf")),
                           QSettings::IniFormat);
        settings.setValue(QStringLiteral("results"), shared());
        settings.sync();
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        program.setProcessEnvironment(environment);
        const QString table = home.filePath(QStringLiteral("ergebnisse.csv"));
        // TF_PROGRAM is the program path defined for the test build; --results-csv writes the
        // table and prints a summary.
        program.start(QStringLiteral(TF_PROGRAM), {QStringLiteral("--results-csv"), table});
        QVERIFY2(program.waitForFinished(hangGuardMs), "--results-csv still runs");
        const QString output = QString::fromUtf8(program.readAllStandardOutput());
        QVERIFY2(program.exitCode() == 0, qPrintable(program.readAllStandardError()));
        // The summary starts with the number of answers and of copies read: 4 answers from 4
        // computers when the dated copy is read, 3 from 3 otherwise.
        QVERIFY2(output.startsWith(QStringLiteral("%1 Antworten von %2 Computern")
                                       .arg(expectedWords.size())
                                       .arg(merged.copiesRead)),
                 qPrintable(output));
        if (!skipped.isEmpty())
            QVERIFY2(output.contains(QStringLiteral(" Nicht lesbar: %1.").arg(skipped)),
                     qPrintable(output));
        if (impossible > 0)
            QVERIFY2(
                output.contains(QStringLiteral(" %1 Antworten mit unmöglichem Datum nicht gezählt.")
                                    .arg(impossible)),
                qPrintable(output));
        QFile csv(table);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QByteArray rows = csv.readAll();
        // Each expected word must appear somewhere in the CSV bytes.
        for (const QString &word : std::as_const(expectedWords))
            QVERIFY2(rows.contains(word.toUtf8()), qPrintable(word));
    }

    // A query that would never end on a copy's connection is stopped by the
    // time budget, which the reason names.
    void readingStopsAtTheTimeBudget() {
        ResultsStore store(place(QStringLiteral("raum1")));
        QVERIFY(store.open());
        QVERIFY(store.add(answer(QStringLiteral("lena"), QStringLiteral("Hund"), monday)));
        QVERIFY(store.publish());
        const QString copy = QDir(shared()).filePath(copiesIn(shared()).first());
        // Runs under within, so a connection without a budget aborts the test after a minute
        // instead of hanging.
        const QString problem = within(std::chrono::minutes(1), "the endless query", [copy] {
            // ReadCopy is the mode for a published copy, and the budget must apply to that
            // connection.
            ResultsDatabase db(copy, ResultsDatabase::Mode::ReadCopy);
            if (!db.problem().isEmpty())
                return QStringLiteral("not opened: ") + db.problem();
            QSqlQuery endless(db.db());
            // A recursive count that never ends unless it is interrupted; exec returning true
            // would mean no budget applied.
            if (endless.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT "
                                            "i + 1 FROM n) SELECT count(*) FROM n")))
                return QStringLiteral("ended by itself");
            // noteFailure turns the failed query into the problem text, which names the budget of
            // 2 s.
            db.noteFailure();
            return db.problem();
        });
        QCOMPARE(problem, QStringLiteral("Lesen nach 2 s abgebrochen"));
    }

    // This account's working database keeps to the same rules as a copy.
    void ownDatabaseKeepsToTheRules() {
        ResultsStore store(place(QStringLiteral("raum1")));
        QVERIFY(store.open());
        QVERIFY(store.add(answer(QStringLiteral("lena"), QStringLiteral("Hund"), monday)));
        // An answer dated in2099 in the working database is dropped as impossible, just as it
        // would be in a copy.
        QVERIFY(store.add(answer(QStringLiteral("lena"), QStringLiteral("Igel"), in2099)));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unmöglichem Datum")));
        MergedResults merged = readMergedResults(shared(), store.localPath(), ClassList());
        QCOMPARE(words(merged), QStringList{QStringLiteral("Hund")});
        QCOMPARE(merged.impossibleDates, 1);

        // An extra view makes the working database's structure unknown, so it is skipped under its
        // file name and none of its answers are read.
        runSql(store.localPath(), {QStringLiteral("CREATE VIEW v AS SELECT * FROM answers")});
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("übersprungen")));
        merged = readMergedResults(shared(), store.localPath(), ClassList());
        QCOMPARE(merged.skipped, QStringList{QFileInfo(store.localPath()).fileName() +
                                             QStringLiteral(" (unbekannter Aufbau)")});
        QCOMPARE(merged.answers.size(), 0);
    }

    // A school shares one folder: a class's read takes that class's rows
    // alone, and passes over a copy whose summary says it never saw the
    // class (a row planted past the summary shows it is not looked at).
    void classReadTakesThatClassAlone() {
        ResultsStore room(place(QStringLiteral("raum1")));
        ResultsStore library(place(QStringLiteral("bibliothek")));
        QVERIFY(room.open());
        QVERIFY(library.open());
        QVERIFY(room.add(answerIn(QStringLiteral("3b"), QStringLiteral("lena"),
                                  QStringLiteral("Hund"), monday)));
        QVERIFY(room.add(answerIn(QStringLiteral("4a"), QStringLiteral("tom"),
                                  QStringLiteral("Igel"), monday + 1)));
        QVERIFY(room.add(LevelEndRecord{{QStringLiteral("tom"), QStringLiteral("4a")},
                                        {QStringLiteral("de"), Played::Kind::Level, 1},
                                        monday + 2,
                                        true,
                                        60,
                                        3}));
        QVERIFY(library.add(
            answerIn(QStringLiteral("4a"), QStringLiteral("ida"), QStringLiteral("Ente"), monday)));
        QVERIFY(room.publish());
        QVERIFY(library.publish());
        const QString libraryCopy = QDir(shared()).filePath(library.publishedName());
        // Only the rows change, so the library copy's summary still says 4a, and the 3b read must
        // not find Ente.
        runSql(libraryCopy, {QStringLiteral("UPDATE answers SET class = '3b'")});

        MergedResults merged =
            readMergedResults(shared(), QString(), ClassList(), {QStringLiteral("3b"), QString()});
        QCOMPARE(words(merged), QStringList{QStringLiteral("Hund")});
        QCOMPARE(merged.levelEnds.size(), 0);
        // The library copy yields nothing for 3b, yet it still counts among the copies read.
        QCOMPARE(merged.copiesRead, 2);
        merged =
            readMergedResults(shared(), QString(), ClassList(), {QStringLiteral("4a"), QString()});
        QCOMPARE(words(merged), QStringList{QStringLiteral("Igel")});
        QCOMPARE(merged.levelEnds.size(), 1);
        // A child within the class narrows the rows further.
        merged = readMergedResults(shared(), QString(), ClassList(),
                                   {QStringLiteral("4a"), QStringLiteral("tom")});
        QCOMPARE(words(merged), QStringList{QStringLiteral("Igel")});
        // The working database too: its summary is kept as it is written.
        merged = readMergedResults(dir->path(), room.localPath(), ClassList(),
                                   {QStringLiteral("4a"), QString()});
        QCOMPARE(words(merged), QStringList{QStringLiteral("Igel")});
    }

    // Copies of the first version have no summary and no indexes: read
    // whole and picked out. A working database of it is brought up when it
    // is opened, its summary filled from the rows it has.
    void firstVersionStaysReadable() {
        const ResultsPlace here = place(QStringLiteral("raum5"));
        QVERIFY(QDir().mkpath(here.localFolder));
        // The working-database path for version 1 in this computer's local folder.
        const QString working = here.localDatabase(1);
        // Tables as the first version made them: no summary, no indexes, user_version 1, and rows
        // for two classes.
        runSql(working,
               {QStringLiteral("CREATE TABLE info(key TEXT PRIMARY KEY, value TEXT NOT NULL)"),
                QStringLiteral(
                    "CREATE TABLE answers(id INTEGER PRIMARY KEY, child TEXT NOT NULL, class "
                    "TEXT NOT NULL, at INTEGER NOT NULL, language TEXT NOT NULL, kind INTEGER "
                    "NOT NULL, level INTEGER NOT NULL, word TEXT NOT NULL, placed TEXT NOT NULL, "
                    "right INTEGER NOT NULL, seconds INTEGER NOT NULL, hint INTEGER NOT NULL, "
                    "gave_up INTEGER NOT NULL)"),
                QStringLiteral(
                    "CREATE TABLE level_ends(id INTEGER PRIMARY KEY, child TEXT NOT NULL, class "
                    "TEXT NOT NULL, at INTEGER NOT NULL, language TEXT NOT NULL, kind INTEGER "
                    "NOT NULL, level INTEGER NOT NULL, complete INTEGER NOT NULL, seconds "
                    "INTEGER NOT NULL, lives_left INTEGER NOT NULL)"),
                QStringLiteral("INSERT INTO info VALUES ('copy', 'erste-version')"),
                QStringLiteral("INSERT INTO answers(child, class, at, language, kind, level, "
                               "word, placed, right, seconds, hint, gave_up) VALUES ('lena', "
                               "'3b', %1, 'de', 0, 1, 'Hund', 'Hund', 1, 3, 0, 0), ('tom', '4a', "
                               "%1, 'de', 0, 1, 'Igel', 'Igel', 1, 3, 0, 0)")
                    .arg(monday),
                QStringLiteral("PRAGMA user_version = 1")});
        // A published first-version copy: a class read must take all of its rows and pick out 3b
        // by itself.
        QVERIFY(QFile::copy(working, QDir(shared()).filePath(QStringLiteral("alt.sqlite"))));
        QCOMPARE(words(readMergedResults(shared(), QString(), ClassList(),
                                         {QStringLiteral("3b"), QString()})),
                 QStringList{QStringLiteral("Hund")});

        // Once the old copy is gone, opening the store must bring the same working database up to
        // date and fill its summary from the rows already in it. The 3b read then finds Hund and
        // neither Igel nor Ente.
        QVERIFY(QFile::remove(QDir(shared()).filePath(QStringLiteral("alt.sqlite"))));
        ResultsStore store(here);
        QVERIFY(store.open());
        QVERIFY(store.add(answerIn(QStringLiteral("4a"), QStringLiteral("tom"),
                                   QStringLiteral("Ente"), monday + 1)));
        QVERIFY(store.publish());
        const MergedResults merged =
            readMergedResults(shared(), QString(), ClassList(), {QStringLiteral("3b"), QString()});
        QCOMPARE(merged.skipped, QStringList());
        QCOMPARE(words(merged), QStringList{QStringLiteral("Hund")});
    }

    // Computers cloned from one image carry one host name: their machine
    // ids tell them apart, as far as it takes.
    void clonedComputersAreToldApart() {
        // The three vm entries differ only in their machine id; raum1 has an id although its host
        // name is unique, and raum2 has none.
        const QList<std::pair<QString, QString>> computers = {
            {QStringLiteral("vm"), QStringLiteral("3f2a11aa")},
            {QStringLiteral("vm"), QStringLiteral("3f2a22bb")},
            {QStringLiteral("vm"), QStringLiteral("9c01ccdd")},
            {QStringLiteral("raum1"), QStringLiteral("77777777")},
            {QStringLiteral("raum2"), QString()}};
        for (const auto &[host, machine] : computers) {
            // Each store gets its own place and publishes its own copy; the SQL below then sets
            // the host name the copy claims.
            ResultsStore store(place(host + machine));
            QVERIFY(store.open());
            QVERIFY(store.add(answer(QStringLiteral("lena"), host + machine, monday)));
            QVERIFY(store.publish());
            QStringList statements{
                QStringLiteral("UPDATE info SET value = '%1' WHERE key = 'computer'").arg(host)};
            if (!machine.isEmpty())
                statements
                    << QStringLiteral("INSERT INTO info VALUES ('machine', '%1')").arg(machine);
            runSql(QDir(shared()).filePath(store.publishedName()), statements);
        }
        // The vm copies are labelled with the first five characters of their machine id, since
        // 3f2a11aa and 3f2a22bb first differ at the fifth; a unique host shows no id.
        QCOMPARE(computersOf(readMergedResults(shared(), QString(), ClassList())),
                 sorted({QStringLiteral("vm (3f2a1)"), QStringLiteral("vm (3f2a2)"),
                         QStringLiteral("vm (9c01c)"), QStringLiteral("raum1"),
                         QStringLiteral("raum2")}));
    }

    // Read through the local cache: a copy is fetched when it is new or
    // changed, kept while it is not, and dropped with the shared one.
    void cacheKeepsWhatDidNotChange() {
        ResultsStore a(place(QStringLiteral("raum1")));
        ResultsStore b(place(QStringLiteral("raum2")));
        QVERIFY(a.open());
        QVERIFY(b.open());
        QVERIFY(a.add(answer(QStringLiteral("lena"), QStringLiteral("Hund"), monday)));
        QVERIFY(b.add(answer(QStringLiteral("max"), QStringLiteral("Igel"), monday)));
        QVERIFY(a.publish());
        QVERIFY(b.publish());
        // A cache folder that does not exist yet; the first read creates it.
        const QString cache = dir->filePath(QStringLiteral("cache/Ergebniskopien"));
        const auto read = [&] {
            return words(readMergedResults(shared(), QString(), ClassList(), {}, cache));
        };
        QCOMPARE(read(), (QStringList{QStringLiteral("Hund"), QStringLiteral("Igel")}));
        // The cache folder is readable, writable and enterable by the user only.
        QCOMPARE(QFileInfo(cache).permissions() & 0x0777,
                 QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
        QCOMPARE(copiesIn(cache), copiesIn(shared()));
        // The inode number shows whether a cached file was fetched again or kept.
        const auto inode = [&](const QString &name) {
            struct stat status {};
            ::stat(QFile::encodeName(QDir(cache).filePath(name)).constData(), &status);
            return status.st_ino;
        };
        // b does not publish again, so its cached file must remain the same file.
        const ino_t kept = inode(b.publishedName());

        QVERIFY(a.add(answer(QStringLiteral("lena"), QStringLiteral("Ente"), monday + 1)));
        QVERIFY(a.publish());
        QCOMPARE(read(), (QStringList{QStringLiteral("Ente"), QStringLiteral("Hund"),
                                      QStringLiteral("Igel")}));
        QCOMPARE(inode(b.publishedName()), kept);

        // Once b's copy leaves the shared folder, its cached file goes too, and the cache holds
        // only a's copy.
        QVERIFY(QFile::remove(QDir(shared()).filePath(b.publishedName())));
        QCOMPARE(read(), (QStringList{QStringLiteral("Ente"), QStringLiteral("Hund")}));
        QCOMPARE(copiesIn(cache), QStringList{a.publishedName()});
    }
};

QTEST_GUILESS_MAIN(TestResults)
#include "test_results.moc"
