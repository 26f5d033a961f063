// A school year of one class: 30 children answering on 30 computers, 300,000
// answers in all, published into one results folder. Measures what the game
// and the teacher wait for:
//   (a) the window thread handing one answer over to the recorder,
//   (b) one computer publishing its copy,
//   (c) the merged read of the whole class,
//   (d) the size of the copies,
//   (e) the teacher's overview of the class from the copies until its rows
//       are there, and one child's page,
//   (f) the same class's copies beside what a child's account may plant: a
//       copy whose answers are an endless recursive view, a copy of 5
//       million answers (over the 64 MiB a copy may have) and 10,000 junk
//       files; the merged read, the overview, and the program's
//       --results-csv.
//   (g) the window thread's longest stall while the overview window reads
//       the class beside the planted files.
//   (h) the program's --results-csv of the class alone, and
//   (i) a school in one folder: 20 classes of 30 children, 60 computers in
//       two rooms of 30, 100,000 answers each (6 million): the read of one
//       class, its overview until its rows are there, one child's page, the
//       read through the local cache (first and again), and --results-csv
//       of one class.
//   bench_results [answers in all, default 300000] [folder to keep the data in]
// Generating the years takes a while; a kept folder is reused on the next run.
// The window is offscreen unless QT_QPA_PLATFORM says otherwise.

#include "app/services.h"
#include "app/systemservices.h"
#include "classroom/classoverview.h"
#include "classroom/resultsrecorder.h"
#include "classroom/resultsstore.h"
#include "teacher/classoverviewwindow.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int computers = 30;
constexpr int children = 30;
// A past year: the reader leaves out answers dated after their copy was written.
constexpr qint64 schoolYearStart = 1754524800000; // 2025-08-07
constexpr qint64 dayMs = 24 * 3600 * 1000;

ResultsPlace placeOf(const QString &root, int computer) {
    return {root + QStringLiteral("/Ergebnisse"),
            root + QStringLiteral("/lokal/raum%1").arg(computer),
            QStringLiteral("raum%1").arg(computer), QStringLiteral("schueler"),
            root + QStringLiteral("/Klassen")};
}

AnswerRecord answerAt(QRandomGenerator &random, qint64 atMs) {
    AnswerRecord a;
    a.who = {QStringLiteral("kind-%1").arg(random.bounded(children)), QStringLiteral("3b")};
    a.where = {random.bounded(2) ? QStringLiteral("de") : QStringLiteral("en"), Played::Kind::Level,
               1 + int(random.bounded(3))};
    a.atMs = atMs;
    a.word = QStringLiteral("Wort%1").arg(random.bounded(300));
    a.right = random.bounded(10) < 7;
    a.placed = a.right ? a.word : a.word + QStringLiteral("x");
    a.seconds = 2 + int(random.bounded(40));
    a.hint = random.bounded(20) == 0;
    return a;
}

void generate(const QString &root, int answers) {
    QRandomGenerator random(2026);
    const int perComputer = answers / computers;
    QDir().mkpath(placeOf(root, 1).folder);
    for (int c = 1; c <= computers; ++c) {
        ResultsStore store(placeOf(root, c));
        if (!store.open())
            qFatal("cannot open the working database of computer %d", c);
        for (int i = 0; i < perComputer; ++i) {
            const qint64 at = schoolYearStart + qint64(i) * 200 * dayMs / perComputer;
            store.add(answerAt(random, at));
            if (i % 25 == 24)
                store.add(LevelEndRecord{
                    {QStringLiteral("kind-%1").arg(random.bounded(children)), QStringLiteral("3b")},
                    {QStringLiteral("de"), Played::Kind::Level, 1},
                    at,
                    true,
                    300,
                    3});
        }
        store.publish();
        std::fprintf(stderr, "\rcomputer %d of %d generated", c, computers);
    }
    std::fprintf(stderr, "\n");
}

// Runs SQL on a database file, or ends the benchmark.
void runSql(const QString &path, const QStringList &statements) {
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), path);
        db.setDatabaseName(path);
        if (!db.open())
            qFatal("cannot open %s", qPrintable(path));
        for (const QString &statement : statements) {
            if (!QSqlQuery(db).exec(statement))
                qFatal("%s: failed: %s", qPrintable(path), qPrintable(statement));
        }
    }
    QSqlDatabase::removeDatabase(path);
}

// The class's copies and what a child's account may plant beside them.
void plantHostileFiles(const QString &real, const QString &hostile) {
    QDir().mkpath(hostile);
    const QStringList copies = QDir(real).entryList({QStringLiteral("*.sqlite")}, QDir::Files);
    for (const QString &copy : copies)
        QFile::copy(QDir(real).filePath(copy), QDir(hostile).filePath(copy));
    const QString endless = QDir(hostile).filePath(QStringLiteral("endlos.sqlite"));
    QFile::copy(QDir(real).filePath(copies.first()), endless);
    runSql(endless,
           {QStringLiteral("DROP TABLE answers"),
            QStringLiteral("CREATE VIEW answers AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                           "SELECT i + 1 FROM n) SELECT 'kind-1' AS child, '3b' AS class, 0 AS "
                           "at, 'de' AS language, 0 AS kind, 1 AS level, 'Wort' AS word, "
                           "'Wort' AS placed, 1 AS right, 1 AS seconds, 0 AS hint, 0 AS "
                           "gave_up FROM n WHERE i < 0")});
    const QString huge = QDir(hostile).filePath(QStringLiteral("riesig.sqlite"));
    QFile::copy(QDir(real).filePath(copies.first()), huge);
    QElapsedTimer timer;
    timer.start();
    runSql(huge, {QStringLiteral(
                      "INSERT INTO answers(child, class, at, language, kind, level, word, placed, "
                      "right, seconds, hint, gave_up) SELECT 'kind-' || (i % 30), '3b', %1 + i, "
                      "'de', 0, 1, 'Wort' || (i % 300), 'Wort' || (i % 300), i % 3 > 0, 5, 0, 0 "
                      "FROM (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                      "LIMIT 5000000) SELECT i FROM n)")
                      .arg(schoolYearStart)});
    std::printf("planted a copy of 5,000,000 answers (%.0f MiB) in %.1f s\n",
                QFileInfo(huge).size() / 1048576.0, timer.elapsed() / 1000.0);
    for (int i = 0; i < 10000; ++i) {
        QFile junk(QDir(hostile).filePath(QStringLiteral("muell%1.sqlite").arg(i)));
        if (!junk.open(QIODevice::WriteOnly) || junk.write("Keine Datenbank.\n") < 0)
            qFatal("cannot write %s", qPrintable(junk.fileName()));
    }
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct CsvRuns {
    std::vector<double> ms;
    QString said;
};

// The command as a school's IT runs it, the program started anew each
// time, with the results folder set to `folder`.
CsvRuns runCsv(const QString &folder, const QStringList &more) {
    QTemporaryDir home;
    QDir().mkpath(home.filePath(QStringLiteral("config/tintenfunkel")));
    QSettings(home.filePath(QStringLiteral("config/tintenfunkel/tintenfunkel.conf")),
              QSettings::IniFormat)
        .setValue(QStringLiteral("results"), folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    CsvRuns runs;
    for (int i = 0; i < 3; ++i) {
        QProcess program;
        program.setProcessEnvironment(environment);
        QElapsedTimer timer;
        timer.start();
        program.start(
            QStringLiteral(TF_PROGRAM),
            QStringList{QStringLiteral("--results-csv"), home.filePath(QStringLiteral("a.csv"))} +
                more);
        if (!program.waitForFinished(600000) || program.exitCode() != 0)
            qFatal("--results-csv failed: %s", program.readAllStandardError().constData());
        runs.ms.push_back(timer.nsecsElapsed() / 1e6);
        runs.said = QString::fromUtf8(program.readAllStandardOutput()).trimmed();
    }
    return runs;
}

constexpr int stallTickMs = 5;

// The overview window opened on computer 1 (its own working database and
// every copy), run until its rows are shown and painted. A timer on the
// window thread notes how late it comes: the longest wait is the longest
// the window stood still. In ms.
double longestStall(Services &services) {
    ClassOverviewWindow window(nullptr, services);
    window.show();
    QElapsedTimer since;
    since.start();
    qint64 last = 0;
    qint64 longest = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(stallTickMs);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = since.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    QEventLoop loop;
    QTimer done;
    done.setInterval(stallTickMs);
    QObject::connect(&done, &QTimer::timeout, [&] {
        if (window.isReading())
            return;
        done.stop();
        // A little past the read, for the rows' first paint.
        QTimer::singleShot(200, &loop, &QEventLoop::quit);
    });
    last = since.nsecsElapsed();
    tick.start();
    done.start();
    loop.exec();
    return std::max<qint64>(0, longest - stallTickMs * 1000000LL) / 1e6;
}

qint64 folderBytes(const QString &folder, qint64 *largest) {
    qint64 all = 0;
    *largest = 0;
    QDirIterator it(folder, {QStringLiteral("*.sqlite")}, QDir::Files);
    while (it.hasNext()) {
        const qint64 size = it.nextFileInfo().size();
        all += size;
        *largest = std::max(*largest, size);
    }
    return all;
}
// The school: two rooms of 30 computers; each class plays in one room, a
// lesson of 50 answers at a time, its children on any of the room's
// computers. Rows go in by SQL, a computer at a time, with the summary as
// the store keeps it, and each computer publishes through the real store.
constexpr int schoolClasses = 20;
constexpr int schoolComputers = 60;
constexpr int schoolAnswersEach = 100000;

QString schoolClassName(int k) {
    return QStringLiteral("%1%2").arg(1 + k / 5).arg(QChar(u'a' + k % 5));
}

void generateSchool(const QString &root) {
    QDir().mkpath(root + QStringLiteral("/Ergebnisse"));
    for (int c = 0; c < schoolComputers; ++c) {
        const ResultsPlace place = placeOf(root, c + 1);
        {
            ResultsStore store(place);
            if (!store.open())
                qFatal("cannot open the working database of computer %d", c + 1);
        }
        const QString sql =
            QStringLiteral(
                "INSERT INTO answers(child, class, at, language, kind, level, word, placed, "
                "right, seconds, hint, gave_up) SELECT 'kind-' || k || '-' || ((i * 7919 + %1 * "
                "31) % 30), (1 + k / 5) || char(97 + k % 5), %2 + i * %3 / %4, CASE WHEN i % "
                "2 THEN 'de' ELSE 'en' END, 0, 1 + i % 3, 'Wort' || (i * 13 % 300), 'Wort' || "
                "(i * 13 % 300), i % 10 < 7, 2 + i % 40, i % 20 = 0, 0 FROM (SELECT i, %5 + "
                "(i / 50) % 10 AS k FROM (WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + "
                "1 FROM n LIMIT %4) SELECT i FROM n))")
                .arg(c)
                .arg(schoolYearStart)
                .arg(200 * dayMs)
                .arg(schoolAnswersEach)
                .arg(c < schoolComputers / 2 ? 0 : schoolClasses / 2);
        runSql(place.localDatabase(1),
               {sql,
                QStringLiteral("INSERT INTO level_ends(child, class, at, language, kind, level, "
                               "complete, seconds, lives_left) SELECT child, class, at, 'de', 0, "
                               "1, 1, 300, 3 FROM answers WHERE id % 25 = 0"),
                QStringLiteral("INSERT OR IGNORE INTO holdings(class, child) SELECT class, child "
                               "FROM answers")});
        ResultsStore store(place);
        if (!store.open() || !store.publish())
            qFatal("computer %d cannot publish", c + 1);
        std::fprintf(stderr, "\rschool computer %d of %d generated", c + 1, schoolComputers);
    }
    std::fprintf(stderr, "\n");
}

void measureSchool(const QString &root) {
    const QString folder = root + QStringLiteral("/Ergebnisse");
    const QString shown = schoolClassName(7);
    SchoolClass schoolClass{shown, {}};
    for (int c = 0; c < children; ++c)
        schoolClass.children.append(
            {QStringLiteral("kind-7-%1").arg(c), QStringLiteral("Kind %1").arg(c)});
    std::vector<double> readMs, overviewMs, pageMs;
    qsizetype read = 0;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer timer;
        timer.start();
        const MergedResults merged =
            readMergedResults(folder, QString(), ClassList(), {shown, QString()});
        readMs.push_back(timer.nsecsElapsed() / 1e6);
        read = merged.answers.size();
        const ClassOverview overview(merged, schoolClass);
        const QList<ChildRow> rows = overview.rows();
        overviewMs.push_back(timer.nsecsElapsed() / 1e6);
        timer.restart();
        const ChildPage page = overview.childPage(QStringLiteral("kind-7-7"));
        pageMs.push_back(timer.nsecsElapsed() / 1e6);
        if (rows.size() != children || page.words.isEmpty())
            qFatal("the school's overview lacks rows or words");
    }
    std::printf("(i) school: read of class %s (%lld of %d answers): median %.0f ms, slowest %.0f "
                "ms; its overview until its rows are there: median %.0f ms, slowest %.0f ms; one "
                "child's page: median %.1f ms, slowest %.1f ms of %zu\n",
                qPrintable(shown), qlonglong(read), schoolComputers * schoolAnswersEach,
                median(readMs), *std::max_element(readMs.begin(), readMs.end()), median(overviewMs),
                *std::max_element(overviewMs.begin(), overviewMs.end()), median(pageMs),
                *std::max_element(pageMs.begin(), pageMs.end()), pageMs.size());

    QTemporaryDir cache;
    std::vector<double> cachedMs;
    for (int i = 0; i < 4; ++i) {
        QElapsedTimer timer;
        timer.start();
        readMergedResults(folder, QString(), ClassList(), {shown, QString()}, cache.path());
        cachedMs.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::printf("(i) school: read of class %s through the local cache: first %.0f ms (every copy "
                "fetched), then median %.0f ms of %zu\n",
                qPrintable(shown), cachedMs.front(),
                median(std::vector<double>(cachedMs.begin() + 1, cachedMs.end())),
                cachedMs.size() - 1);

    const CsvRuns csv = runCsv(folder, {QStringLiteral("--class"), shown});
    std::printf("(i) school: --results-csv --class %s: median %.0f ms, slowest %.0f ms of %zu\n"
                "    it said: %s\n",
                qPrintable(shown), median(csv.ms), *std::max_element(csv.ms.begin(), csv.ms.end()),
                csv.ms.size(), qPrintable(csv.said));
    qint64 largest = 0;
    const qint64 all = folderBytes(folder, &largest);
    std::printf("(i) school: copies %.1f MiB in all, the largest %.2f MiB\n", all / 1048576.0,
                largest / 1048576.0);
}
} // namespace

int main(int argc, char *argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int answers = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 300000;
    QTemporaryDir temporary;
    // The overview window of (g) keeps its copies in the account's cache:
    // a temporary one here.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(temporary.filePath(QStringLiteral("cache"))));
    const QString root = argc > 2 ? QString::fromLocal8Bit(argv[2]) : temporary.path();
    if (!QFileInfo::exists(placeOf(root, 1).localFolder)) {
        QElapsedTimer timer;
        timer.start();
        generate(root, answers);
        std::printf("generated %d answers on %d computers in %.1f s\n", answers, computers,
                    timer.elapsed() / 1000.0);
    }

    // (a) and (b) on computer 1, with its year in its working database.
    std::vector<double> handOverUs, publishMs;
    {
        ResultsRecorder recorder(placeOf(root, 1));
        recorder.waitForWriter();
        QRandomGenerator random(7);
        for (int i = 0; i < 2000; ++i) {
            const AnswerRecord answer =
                answerAt(random, schoolYearStart + 201 * dayMs + qint64(i) * 1000);
            QElapsedTimer timer;
            timer.start();
            recorder.record(answer);
            handOverUs.push_back(timer.nsecsElapsed() / 1000.0);
        }
        recorder.waitForWriter();
    }
    {
        ResultsStore store(placeOf(root, 1));
        store.open();
        for (int i = 0; i < 7; ++i) {
            QElapsedTimer timer;
            timer.start();
            if (!store.publish())
                qFatal("publish failed");
            publishMs.push_back(timer.nsecsElapsed() / 1e6);
        }
    }
    std::printf("(a) hand-over of one answer on the window thread: median %.1f us, slowest %.1f "
                "us of %zu\n",
                median(handOverUs), *std::max_element(handOverUs.begin(), handOverUs.end()),
                handOverUs.size());
    std::printf("(b) one computer's publish (%d answers): median %.1f ms, slowest %.1f ms of %zu\n",
                answers / computers + 2000, median(publishMs),
                *std::max_element(publishMs.begin(), publishMs.end()), publishMs.size());

    // (c) as a teacher's computer reads it: every copy, no working database of its own.
    std::vector<double> readMs;
    qsizetype read = 0;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer timer;
        timer.start();
        const MergedResults merged =
            readMergedResults(root + QStringLiteral("/Ergebnisse"), QString(), ClassList());
        readMs.push_back(timer.nsecsElapsed() / 1e6);
        read = merged.answers.size();
    }
    std::printf("(c) merged read of the class: %lld answers from %d copies, median %.0f ms, "
                "slowest %.0f ms of %zu\n",
                qlonglong(read), computers, median(readMs),
                *std::max_element(readMs.begin(), readMs.end()), readMs.size());

    SchoolClass schoolClass{QStringLiteral("3b"), {}};
    for (int c = 0; c < children; ++c)
        schoolClass.children.append(
            {QStringLiteral("kind-%1").arg(c), QStringLiteral("Kind %1").arg(c)});
    std::vector<double> overviewMs, pageMs;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer timer;
        timer.start();
        const MergedResults merged =
            readMergedResults(root + QStringLiteral("/Ergebnisse"), QString(), ClassList());
        const ClassOverview overview(merged, schoolClass);
        const QList<ChildRow> rows = overview.rows();
        overviewMs.push_back(timer.nsecsElapsed() / 1e6);
        timer.restart();
        const ChildPage page = overview.childPage(QStringLiteral("kind-7"));
        pageMs.push_back(timer.nsecsElapsed() / 1e6);
        if (rows.size() != children || page.words.isEmpty())
            qFatal("the overview lacks rows or words");
    }
    std::printf("(e) overview of the class until its rows are there: median %.0f ms, slowest %.0f "
                "ms; one child's page: median %.1f ms, slowest %.1f ms of %zu\n",
                median(overviewMs), *std::max_element(overviewMs.begin(), overviewMs.end()),
                median(pageMs), *std::max_element(pageMs.begin(), pageMs.end()), pageMs.size());

    // (f) on a teacher's computer with the same class's copies and the planted files.
    const QString hostile = root + QStringLiteral("/Ergebnisse-feindlich");
    if (!QFileInfo::exists(hostile))
        plantHostileFiles(root + QStringLiteral("/Ergebnisse"), hostile);
    std::vector<double> hostileMs, hostileOverviewMs;
    MergedResults hostileMerged;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer timer;
        timer.start();
        hostileMerged = readMergedResults(hostile, QString(), ClassList());
        hostileMs.push_back(timer.nsecsElapsed() / 1e6);
        const ClassOverview overview(hostileMerged, schoolClass);
        if (overview.rows().size() != children)
            qFatal("the overview lacks children");
        hostileOverviewMs.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::printf("(f) merged read beside the planted files: %lld answers from %d copies, median "
                "%.0f ms, slowest %.0f ms of %zu; overview until its rows are there: median %.0f "
                "ms, slowest %.0f ms\n",
                qlonglong(hostileMerged.answers.size()), hostileMerged.copiesRead,
                median(hostileMs), *std::max_element(hostileMs.begin(), hostileMs.end()),
                hostileMs.size(), median(hostileOverviewMs),
                *std::max_element(hostileOverviewMs.begin(), hostileOverviewMs.end()));
    for (const QString &line : std::as_const(hostileMerged.skipped))
        std::printf("    skipped: %s\n", qPrintable(line));
    if (hostileMerged.copiesRead != computers)
        qFatal("not every real copy was read beside the planted files");

    const CsvRuns hostileCsv = runCsv(hostile, {});
    std::printf("(f) --results-csv beside the planted files: median %.0f ms, slowest %.0f ms of "
                "%zu\n    it said: %s\n",
                median(hostileCsv.ms),
                *std::max_element(hostileCsv.ms.begin(), hostileCsv.ms.end()), hostileCsv.ms.size(),
                qPrintable(hostileCsv.said));
    // (g) the overview as a teacher opens it on computer 1, the class list
    // naming the children, beside the planted files.
    std::vector<double> stallMs;
    {
        ResultsPlace place = placeOf(root, 1);
        place.folder = hostile;
        QDir().mkpath(place.classesFolder);
        ResultsRecorder teacher(place);
        ClassList list;
        list.classes.append(schoolClass);
        if (const QString problem = teacher.saveClassList(list); !problem.isEmpty())
            qFatal("cannot write the class list: %s", qPrintable(problem));
        SystemClock clock;
        Services services;
        services.clock = &clock;
        services.results = &teacher;
        for (int i = 0; i < 5; ++i)
            stallMs.push_back(longestStall(services));
    }
    std::printf("(g) window thread's longest stall while the overview window reads the class "
                "(a %d ms timer's lateness): median %.0f ms, worst %.0f ms of %zu\n",
                stallTickMs, median(stallMs), *std::max_element(stallMs.begin(), stallMs.end()),
                stallMs.size());

    qint64 largest = 0;
    const qint64 all = folderBytes(root + QStringLiteral("/Ergebnisse"), &largest);
    std::printf("(d) copies in the results folder: %.1f MiB in all, the largest %.2f MiB, %.0f "
                "bytes an answer\n",
                all / 1048576.0, largest / 1048576.0, double(all) / read);

    const CsvRuns classCsv = runCsv(root + QStringLiteral("/Ergebnisse"), {});
    std::printf("(h) --results-csv of the class: median %.0f ms, slowest %.0f ms of %zu\n",
                median(classCsv.ms), *std::max_element(classCsv.ms.begin(), classCsv.ms.end()),
                classCsv.ms.size());

    const QString school = root + QStringLiteral("/Schule");
    if (!QFileInfo::exists(school)) {
        QElapsedTimer timer;
        timer.start();
        generateSchool(school);
        std::printf("generated the school's %d answers in %.1f s\n",
                    schoolComputers * schoolAnswersEach, timer.elapsed() / 1000.0);
    }
    measureSchool(school);
    return 0;
}
