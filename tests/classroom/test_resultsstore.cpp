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
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <sys/inotify.h>
#include <unistd.h>

using namespace resultsfixtures;

namespace {
const QString machineA = QStringLiteral("aaaa1111aaaa1111aaaa1111aaaa1111");
const QString machineB = QStringLiteral("bbbb2222bbbb2222bbbb2222bbbb2222");

QString infoIn(const QString &path, const QString &key) {
    ResultsDatabase db(path, ResultsDatabase::Mode::ReadLive);
    QSqlQuery q(db.db());
    q.prepare(QStringLiteral("SELECT value FROM info WHERE key = ?"));
    q.addBindValue(key);
    return q.exec() && q.next() ? q.value(0).toString() : QString();
}

// The names made or moved into `folder` while `work` runs.
template <typename Work> QStringList namesMadeIn(const QString &folder, Work work) {
    const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    inotify_add_watch(fd, QFile::encodeName(folder).constData(), IN_CREATE | IN_MOVED_TO);
    work();
    QStringList names;
    alignas(inotify_event) char buffer[64 * 1024];
    ssize_t length;
    while ((length = ::read(fd, buffer, sizeof buffer)) > 0) {
        for (ssize_t at = 0; at < length;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            names << QFile::decodeName(event->name);
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    ::close(fd);
    return names;
}

void makeFile(const QString &path, const QDateTime &changed) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.setFileTime(changed, QFileDevice::FileModificationTime));
}
} // namespace

class TestResultsStore : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;

    QString shared() const { return dir->filePath(QStringLiteral("Ergebnisse")); }
    ResultsPlace place(const QString &local = QStringLiteral("lokal"),
                       const QString &machine = machineA) const {
        ResultsPlace made{shared(), dir->filePath(local), QStringLiteral("raum3"),
                          QStringLiteral("kind"), dir->filePath(QStringLiteral("Klassen"))};
        made.machineId = machine;
        return made;
    }

private Q_SLOTS:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir().mkpath(shared()));
    }

    // Two computers made from one disk image carry the same name and the
    // same working database. Each publishes a copy of its own; the one that
    // finds another computer's database puts it aside, keeps it, and begins
    // its own.
    void clonedComputersPublishApart() {
        {
            ResultsStore original(place(QStringLiteral("lokal-a"), machineA));
            QVERIFY(original.open());
            QVERIFY(
                original.record(answer(QStringLiteral("lena"), QStringLiteral("Hund"), monday)));
            QVERIFY(original.publish());
        }
        const QString imaged = place(QStringLiteral("lokal-b")).localDatabase(1);
        QVERIFY(QDir().mkpath(QFileInfo(imaged).path()));
        QVERIFY(QFile::copy(place(QStringLiteral("lokal-a")).localDatabase(1), imaged));

        ResultsStore a(place(QStringLiteral("lokal-a"), machineA));
        ResultsStore b(place(QStringLiteral("lokal-b"), machineB));
        QVERIFY(a.open());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("anderen Computer")));
        QVERIFY(b.open());
        QVERIFY(a.record(answer(QStringLiteral("lena"), QStringLiteral("Igel"), monday + 1)));
        QVERIFY(b.record(answer(QStringLiteral("max"), QStringLiteral("Ente"), monday + 2)));
        QVERIFY(a.publish());
        QVERIFY(b.publish());

        QCOMPARE(copiesIn(shared()).size(), 2);
        QCOMPARE(
            words(readMergedResults(shared(), QString(), ClassList())),
            (QStringList{QStringLiteral("Ente"), QStringLiteral("Hund"), QStringLiteral("Igel")}));
        QCOMPARE(storedWords(b.localPath()), QStringList{QStringLiteral("Ente")});
        QCOMPARE(infoIn(b.localPath(), QStringLiteral("machine")), machineB);
        const QStringList aside =
            QDir(QFileInfo(imaged).path())
                .entryList({QStringLiteral("*von anderem Computer aaaa1111*.sqlite")});
        QCOMPARE(aside.size(), 1);
        QCOMPARE(storedWords(QFileInfo(imaged).dir().filePath(aside.first())),
                 QStringList{QStringLiteral("Hund")});
    }

    // A database from before machines were told apart is this computer's.
    void olderDatabaseIsKept() {
        {
            ResultsStore older(place());
            QVERIFY(older.open());
            QVERIFY(older.record(answer(QStringLiteral("lena"), QStringLiteral("Hund"), monday)));
        }
        runSql(place().localDatabase(1),
               {QStringLiteral("DELETE FROM info WHERE key = 'machine'")});
        ResultsStore store(place(QStringLiteral("lokal"), machineB));
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        QVERIFY(store.open());
        QCOMPARE(storedWords(store.localPath()), QStringList{QStringLiteral("Hund")});
        QCOMPARE(infoIn(store.localPath(), QStringLiteral("machine")), machineB);
    }

    // The copy is made on this computer's disk: into the share go only the
    // copy's temporary file and its rename, no journal of SQLite's, and the
    // local copy is gone afterwards.
    void nothingOfSqliteTouchesTheShare() {
        ResultsStore store(place());
        QVERIFY(store.open());
        for (int i = 0; i < 2; ++i) {
            QVERIFY(store.record(
                answer(QStringLiteral("lena"), QStringLiteral("Wort%1").arg(i), monday + i)));
            const QStringList made = namesMadeIn(shared(), [&] { QVERIFY(store.publish()); });
            QCOMPARE(made.size(), 2);
            QVERIFY2(made[0].startsWith(QLatin1Char('.') + store.publishedName()) &&
                         made[0].endsWith(QStringLiteral(".part")),
                     qPrintable(made.join(QLatin1Char(' '))));
            QCOMPARE(made[1], store.publishedName());
        }
        QCOMPARE(storedWords(QDir(shared()).filePath(store.publishedName())),
                 (QStringList{QStringLiteral("Wort0"), QStringLiteral("Wort1")}));
        QCOMPARE(QDir(place().localFolder)
                     .entryList({QStringLiteral(".Kopie-*")}, QDir::Files | QDir::Hidden),
                 QStringList());
    }

    // What a publish cut short left behind goes after an hour: this
    // account's temporary files in the share and in its own folder, not
    // a fresh one another computer is writing, not a link, nothing else.
    void staleTemporariesAreRemoved() {
        ResultsStore store(place());
        QVERIFY(store.open());
        const QDateTime now = QDateTime::currentDateTime();
        const QDateTime old = now.addSecs(-2 * 3600);
        const QString hex = QStringLiteral("0123456789abcdef0123456789abcdef");
        const QDir share(shared());
        const QDir local(place().localFolder);
        const QStringList gone{
            share.filePath(QStringLiteral(".raum1-kind-x.sqlite.%1.part").arg(hex)),
            share.filePath(QStringLiteral(".raum1-kind-x.sqlite.%1.part-journal").arg(hex)),
            local.filePath(QStringLiteral(".Kopie-%1.sqlite").arg(hex))};
        const QStringList kept{
            share.filePath(QStringLiteral(".raum2-kind-x.sqlite.%1.part").arg(hex)),
            share.filePath(QStringLiteral("raum1-kind-x.sqlite")),
            share.filePath(QStringLiteral(".Klassenliste.json.%1.part").arg(hex)),
            local.filePath(QStringLiteral(".Kopie-%1-2.sqlite").arg(hex))};
        for (const QString &path : gone + kept)
            makeFile(path, path.contains(QStringLiteral("raum2")) ? now : old);
        const QString link =
            share.filePath(QStringLiteral(".raum4-kind-x.sqlite.%1.part").arg(hex));
        QVERIFY(QFile::link(share.filePath(QStringLiteral("raum1-kind-x.sqlite")), link));

        store.removeLeftovers(now);
        for (const QString &path : gone)
            QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
        for (const QString &path : kept + QStringList{link})
            QVERIFY2(QFileInfo(path).exists() || QFileInfo(path).isSymLink(), qPrintable(path));
    }

    // The results folder on the server, then its empty mount point on the
    // local disk while the share is not mounted: no copy goes there, one
    // line says why, and once mounted again the copy goes out.
    void emptyMountPointTakesNoCopy() {
        auto mounted = std::make_shared<bool>(true);
        const QString folder = shared();
        ResultsStore store(
            place(), [mounted, folder](const QString &path) { return path == folder && *mounted; });
        QVERIFY(store.open());
        QVERIFY(store.record(answer(QStringLiteral("lena"), QStringLiteral("Hund"), monday)));
        QVERIFY(store.publish());
        const QString copy = QDir(shared()).filePath(store.publishedName());

        *mounted = false;
        QVERIFY(QFile::remove(copy));
        QVERIFY(store.record(answer(QStringLiteral("lena"), QStringLiteral("Igel"), monday + 1)));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("Freigabe nicht eingebunden")));
        QVERIFY(!store.publish());
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        QVERIFY(!store.publish());
        QCOMPARE(copiesIn(shared()), QStringList());

        *mounted = true;
        QVERIFY(store.publish());
        QCOMPARE(storedWords(copy), (QStringList{QStringLiteral("Hund"), QStringLiteral("Igel")}));
        // A local folder that holds the class's copies is a results folder
        // in use, even if it was on a server before.
        *mounted = false;
        QVERIFY(store.publish());
    }

    // On a network home the working database keeps no write-ahead log and
    // is locked for this program alone; readers take the published copy.
    void networkHomeOpensWithoutWriteAheadLog() {
        const QString local = place().localFolder;
        {
            ResultsStore store(place(), [local](const QString &path) { return path == local; });
            QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("Netzlaufwerk")));
            QVERIFY(store.open());
            QVERIFY(store.record(answer(QStringLiteral("lena"), QStringLiteral("Hund"), monday)));
            QVERIFY(store.publish());
            QCOMPARE(store.localPathForReaders(), QString());
            QVERIFY(!QFileInfo::exists(store.localPath() + QStringLiteral("-wal")));
            QCOMPARE(storedWords(QDir(shared()).filePath(store.publishedName())),
                     QStringList{QStringLiteral("Hund")});
        }
        // Bytes 18 and 19 of the header: 1 for a rollback journal, 2 for WAL.
        QFile file(place().localDatabase(1));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.read(20).mid(18), QByteArray("\x01\x01", 2));
    }

    // Answers the database cannot take wait in memory and arrive once, in
    // their order, with the next answer or the next publish.
    void refusedAnswersArriveLater_data() {
        QTest::addColumn<bool>("byPublish");
        QTest::newRow("next answer") << false;
        QTest::newRow("next publish") << true;
    }
    void refusedAnswersArriveLater() {
        QFETCH(bool, byPublish);
        ResultsStore store(place());
        QVERIFY(store.open());
        QVERIFY(store.record(answer(QStringLiteral("lena"), QStringLiteral("Hund"), monday)));
        runSql(store.localPath(),
               {QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON answers BEGIN SELECT "
                               "RAISE(ABORT, 'Datenträger voll'); END")});
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Datenträger voll")));
        QVERIFY(!store.record(answer(QStringLiteral("lena"), QStringLiteral("Igel"), monday + 1)));
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        QVERIFY(!store.record(LevelEndRecord{{QStringLiteral("lena"), QStringLiteral("3b")},
                                             {QStringLiteral("de"), Played::Kind::Level, 1},
                                             monday + 2,
                                             true,
                                             60,
                                             3}));
        QVERIFY(!store.record(answer(QStringLiteral("lena"), QStringLiteral("Ente"), monday + 3)));
        QVERIFY(store.hasPending());
        // Nothing waits for the database: the folder gets what it holds.
        QVERIFY(store.publish());
        QCOMPARE(storedWords(QDir(shared()).filePath(store.publishedName())),
                 QStringList{QStringLiteral("Hund")});

        runSql(store.localPath(), {QStringLiteral("DROP TRIGGER refuse")});
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("jetzt gespeichert")));
        QStringList expected{QStringLiteral("Hund"), QStringLiteral("Igel"),
                             QStringLiteral("Ente")};
        if (byPublish) {
            QVERIFY(store.publish());
        } else {
            QVERIFY(
                store.record(answer(QStringLiteral("lena"), QStringLiteral("Maus"), monday + 4)));
            expected << QStringLiteral("Maus");
        }
        QVERIFY(!store.hasPending());
        QCOMPARE(wordsInOrder(store.localPath()), expected);
        ResultsDatabase db(store.localPath(), ResultsDatabase::Mode::ReadLive);
        QSqlQuery ends(db.db());
        QVERIFY(ends.exec(QStringLiteral("SELECT count(*) FROM level_ends")) && ends.next());
        QCOMPARE(ends.value(0).toInt(), 1);
    }

    // The recorder tries again on its own, without a further answer.
    void recorderRetriesOnItsOwn() {
        const QString path = place().localDatabase(1);
        ResultsRecorder recorder(place());
        QVERIFY(recorder.waitForWriter());
        runSql(path, {QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON answers BEGIN SELECT "
                                     "RAISE(ABORT, 'Datenträger voll'); END")});
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Datenträger voll")));
        recorder.record(answer(QStringLiteral("lena"), QStringLiteral("Hund"), monday));
        recorder.record(answer(QStringLiteral("lena"), QStringLiteral("Igel"), monday + 1));
        QVERIFY(recorder.waitForWriter());
        QCOMPARE(wordsInOrder(path), QStringList());
        runSql(path, {QStringLiteral("DROP TRIGGER refuse")});
        QTRY_COMPARE_WITH_TIMEOUT(wordsInOrder(path),
                                  (QStringList{QStringLiteral("Hund"), QStringLiteral("Igel")}),
                                  int(2 * ResultsRecorder::retryEvery.count()));
    }

    // What the writer, held up by a share that stopped answering, had not
    // taken when the program ends is written beside it: nothing is lost.
    void answersBehindAHungShareAreSaved() {
        const QString folder = shared();
        auto armed = std::make_shared<std::atomic<bool>>(false);
        auto entered = std::make_shared<std::promise<void>>();
        auto release = std::make_shared<std::promise<void>>();
        const std::shared_future<void> released = release->get_future().share();
        auto recorder = std::make_unique<ResultsRecorder>(
            place(), [folder, armed, entered, released](const QString &path) {
                if (path == folder && armed->exchange(false)) {
                    entered->set_value();
                    released.wait();
                }
                return false;
            });
        QVERIFY(recorder->waitForWriter());
        armed->store(true);
        recorder->record(LevelEndRecord{{QStringLiteral("lena"), QStringLiteral("3b")},
                                        {QStringLiteral("de"), Played::Kind::Level, 1},
                                        monday,
                                        true,
                                        60,
                                        3});
        QCOMPARE(entered->get_future().wait_for(std::chrono::seconds(10)),
                 std::future_status::ready);
        recorder->record(answer(QStringLiteral("lena"), QStringLiteral("Hund"), monday + 1));
        recorder->record(answer(QStringLiteral("lena"), QStringLiteral("Igel"), monday + 2));

        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("nicht mehr veröffentlicht")));
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^2 Ergebnisse")));
        recorder->finish(QDeadlineTimer(300));
        const QString path = place().localDatabase(1);
        QCOMPARE(wordsInOrder(path), (QStringList{QStringLiteral("Hund"), QStringLiteral("Igel")}));

        // The writer goes on once the share answers, and ends.
        release->set_value();
        recorder.reset();
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(path + QStringLiteral(".lock")), 10000);
        ResultsDatabase db(path, ResultsDatabase::Mode::ReadLive);
        QSqlQuery ends(db.db());
        QVERIFY(ends.exec(QStringLiteral("SELECT count(*) FROM level_ends")) && ends.next());
        QCOMPARE(ends.value(0).toInt(), 1);
    }

    // A writer held up (here: its database locked by another program) keeps
    // neither a read nor the end of the program past their deadlines; a
    // read meanwhile takes the published copy and says what it left out.
    void writerHeldUpKeepsNoOneWaiting() {
        {
            ResultsStore first(place());
            QVERIFY(first.open());
            QVERIFY(first.record(answer(QStringLiteral("lena"), QStringLiteral("Hund"), monday)));
            QVERIFY(first.publish());
        }
        // A rollback journal, so that the other program's lock keeps out
        // even the writer's first read.
        const QString path = place().localDatabase(1);
        QSqlDatabase holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), path);
        holder.setDatabaseName(path);
        QVERIFY(holder.open());
        QSqlQuery lock(holder);
        QVERIFY(lock.exec(QStringLiteral("PRAGMA journal_mode=DELETE")));
        lock.finish();
        QVERIFY(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));

        QElapsedTimer clock;
        clock.start();
        auto recorder = std::make_unique<ResultsRecorder>(place());
        std::future<MergedResults> read =
            std::async(std::launch::async, [r = recorder.get()] { return r->readAll(); });
        // The read has taken what it needs of the recorder by now.
        QTest::qWait(200);
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("nicht mehr veröffentlicht")));
        recorder.reset();
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
        const MergedResults merged = read.get();
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(merged.skipped,
                 QStringList{QStringLiteral("Ergebnisse dieses Computers (noch nicht bereit)")});
        QCOMPARE(words(merged), QStringList{QStringLiteral("Hund")});

        // The writer goes on alone once the lock is gone, and ends.
        QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));
        lock = QSqlQuery();
        holder.close();
        holder = QSqlDatabase();
        QSqlDatabase::removeDatabase(path);
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(path + QStringLiteral(".lock")), 10000);
    }
};

QTEST_GUILESS_MAIN(TestResultsStore)
#include "test_resultsstore.moc"
