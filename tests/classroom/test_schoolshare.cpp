// The results folder as a computer room has it: many computers publishing at
// once, a server that goes away during a lesson, a home folder on the
// network. Run on a local folder by default; tests/classroom/onshare.sh runs
// the same cases on a real SMB share and on an SSH mount, where
//   TF_SHARE          the results folder is on the network share,
//   TF_SHARE_CONTROL  a command that takes "server-stop" or "server-start",
//   TF_NETWORK_HOME   a folder on a network mount for the working database.
#include "classroom/resultsreader.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
QString computerName(int c) {
    return QStringLiteral("pc%1").arg(c, 2, 10, QLatin1Char('0'));
}

// The words of the answers read, each computer's words being its own.
QSet<QString> wordsOf(const MergedResults &merged) {
    QSet<QString> words;
    for (const AnswerRow &row : merged.answers)
        words.insert(row.answer.word);
    return words;
}

QSet<QString> wordsGiven(const QString &computer, int count) {
    QSet<QString> words;
    for (int i = 0; i < count; ++i)
        words.insert(QStringLiteral("%1-Wort%2").arg(computer).arg(i));
    return words;
}

// What the folder holds besides the copies: a publish's leftovers.
QStringList leftovers(const QString &folder) {
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.removeIf([](const QString &name) {
        return QRegularExpression(QStringLiteral("^pc\\d\\d-[^.]+\\.sqlite$"))
            .match(name)
            .hasMatch();
    });
    return names;
}

struct Paced {
    qint64 stallMs = -1;
    qint64 exitMs = -1;
};

Paced pacedResult(QProcess &process) {
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("stall=(\\d+) exit=(\\d+)"))
            .match(QString::fromUtf8(process.readAllStandardOutput()));
    return m.hasMatch() ? Paced{m.captured(1).toLongLong(), m.captured(2).toLongLong()} : Paced{};
}
} // namespace

class TestSchoolShare : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    QString results;
    QString control;

    QString home;

    QString local(const QString &computer) const {
        return (home.isEmpty() ? dir->path() : home) + QStringLiteral("/lokal-") + computer;
    }

    // A computer of the room with its answers; paced like a lesson when
    // paceMs is given.
    QProcess *startComputer(const QString &name, int answers, int paceMs = 0) {
        auto *process = new QProcess(this);
        QStringList args{results, local(name), name, QStringLiteral("kind-") + name,
                         QString::number(answers)};
        if (paceMs > 0)
            args << QString::number(paceMs);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QStringLiteral(TF_RESULTS_HELPER), args);
        return process;
    }

    static void finishes(QProcess *process, int withinMs) {
        QVERIFY2(process->waitForFinished(withinMs), "a computer did not finish");
        QCOMPARE(process->exitStatus(), QProcess::NormalExit);
        QCOMPARE(process->exitCode(), 0);
    }

    void server(const char *what) {
        QStringList words = control.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString program = words.takeFirst();
        words.prepend(QString::fromLatin1(what));
        QCOMPARE(QProcess::execute(program, words), 0);
    }

    MergedResults readFolder() const { return readMergedResults(results, QString(), ClassList()); }

private Q_SLOTS:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        const QString share = qEnvironmentVariable("TF_SHARE");
        results = (share.isEmpty() ? dir->path() : share) + QStringLiteral("/Ergebnisse-") +
                  QFileInfo(dir->path()).fileName();
        QVERIFY(QDir().mkpath(results));
        control = qEnvironmentVariable("TF_SHARE_CONTROL");
        home.clear();
    }

    void cleanup() {
        if (!results.isEmpty())
            QDir(results).removeRecursively();
    }

    // Thirty computers record 200 answers each into one shared folder at
    // the same time; afterwards every copy opens, every answer is there
    // once, and nothing but the copies is left in the folder.
    void thirtyComputersAtOnce() {
        QList<QProcess *> computers;
        for (int c = 1; c <= 30; ++c)
            computers << startComputer(computerName(c), 200);
        for (QProcess *p : std::as_const(computers))
            finishes(p, 300000);
        const MergedResults merged = readFolder();
        QCOMPARE(merged.skipped, QStringList());
        QCOMPARE(merged.copiesRead, 30);
        QCOMPARE(merged.answers.size(), 6000);
        QCOMPARE(merged.levelEnds.size(), 240);
        QCOMPARE(wordsOf(merged).size(), 6000);
        QCOMPARE(leftovers(results), QStringList());
    }

    // The server goes away during a lesson and comes back: the window never
    // waits for it, and every answer reaches the folder once it is back.
    void lessonWhileTheServerGoesAway() {
        if (control.isEmpty())
            QSKIP("needs a network share whose server can be stopped (onshare.sh)");
        // 200 answers, one each 50 ms: a level ends every 1.25 s.
        QProcess *lesson = startComputer(QStringLiteral("pc01"), 200, 50);
        QTest::qWait(2000);
        server("server-stop");
        QTest::qWait(3000);
        server("server-start");
        finishes(lesson, 60000);
        const Paced paced = pacedResult(*lesson);
        QVERIFY2(paced.stallMs >= 0, "the computer did not report");
        QVERIFY2(paced.stallMs <= 100,
                 qPrintable(QStringLiteral("stalled %1 ms").arg(paced.stallMs)));
        QCOMPARE(wordsOf(readFolder()), wordsGiven(QStringLiteral("pc01"), 200));
        QCOMPARE(leftovers(results), QStringList());
    }

    // A computer that ends while the server is away ends in time; its
    // answers go out with its next start.
    void endWhileTheServerIsAway() {
        if (control.isEmpty())
            QSKIP("needs a network share whose server can be stopped (onshare.sh)");
        server("server-stop");
        QProcess *away = startComputer(QStringLiteral("pc02"), 60, 20);
        finishes(away, 60000);
        server("server-start");
        const Paced paced = pacedResult(*away);
        QVERIFY2(paced.exitMs >= 0, "the computer did not report");
        // The deadline is 2 s; a little for the process itself.
        QVERIFY2(paced.exitMs <= 2500,
                 qPrintable(QStringLiteral("ended after %1 ms").arg(paced.exitMs)));
        // The next start publishes what the folder missed.
        QElapsedTimer waited;
        waited.start();
        QSet<QString> found;
        while (waited.elapsed() < 30000) {
            finishes(startComputer(QStringLiteral("pc02"), 0), 60000);
            found = wordsOf(readFolder());
            if (found.size() == 60)
                break;
            QTest::qWait(1000);
        }
        QCOMPARE(found, wordsGiven(QStringLiteral("pc02"), 60));
        QCOMPARE(readFolder().answers.size(), 60);
    }

    // The working database in a home folder on the network: a level's
    // answers are all kept and published.
    void levelWithTheHomeOnTheNetwork() {
        home = qEnvironmentVariable("TF_NETWORK_HOME");
        if (home.isEmpty())
            QSKIP("needs a home folder on a network mount (onshare.sh)");
        QProcess *lesson = startComputer(QStringLiteral("pc03"), 75, 20);
        finishes(lesson, 60000);
        const MergedResults merged = readFolder();
        QCOMPARE(merged.skipped, QStringList());
        QCOMPARE(merged.answers.size(), 75);
        QCOMPARE(wordsOf(merged), wordsGiven(QStringLiteral("pc03"), 75));
        QCOMPARE(merged.levelEnds.size(), 3);
    }
};

QTEST_GUILESS_MAIN(TestSchoolShare)
#include "test_schoolshare.moc"
