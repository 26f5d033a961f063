#include "resultsreader.h"

#include "copycache.h"
#include "resultsdatabase.h"
#include "resultsstore.h"
#include "workers/pools.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QtConcurrent/QtConcurrentMap>

#include <sqlite3.h>

#include <string>
#include <unordered_map>

namespace {
// No computer of a class recorded an answer before 1 January 2020 (UTC).
constexpr qint64 earliestPossibleMs = 1577836800000;
// Past this many files with the same fault, they are counted, not named:
// ten thousand junk files make one line.
constexpr int namedPerReason = 5;
// Enough names in the log to find the rest.
constexpr int loggedPerReason = 3;

// Shown beside a host name that computers of other machine ids share; a
// machine id has 32 digits, and a copy's longer one is not spelled out.
constexpr qsizetype shortIdLength = 4;
constexpr qsizetype longestShortId = 32;

// The rows of one copy, or why they cannot be had.
struct CopyRead {
    QString copyId;
    // The computer's host name, and its machine id where the copy has one.
    QString host;
    QString machine;
    QList<AnswerRow> answers;
    QList<LevelEndRow> levelEnds;
    int impossibleDates = 0;
    QString problem;
    QString detail;
    bool forbidden = false;
};

// A file left out, and why.
struct Skip {
    QString path;
    QString reason;
    QString detail;
};

// Reads rows through SQLite itself: a class's year is some 300,000 answers,
// and a QVariant and a fresh string for every field would take most of the
// time. Texts that repeat (ids, classes, languages, words) are shared.
class Rows {
public:
    // The rows of `sql` that `query` wants.
    Rows(sqlite3 *db, QByteArray sql, const ResultsQuery &query) {
        QList<QByteArray> values;
        for (const auto &[column, value] :
             {std::pair{"class", &query.className}, std::pair{"child", &query.childId}}) {
            if (value->isEmpty())
                continue;
            sql += values.isEmpty() ? " WHERE " : " AND ";
            sql += column;
            sql += " = ?";
            values << value->toUtf8();
        }
        m_ok = sqlite3_prepare_v2(db, sql.constData(), -1, &m_statement, nullptr) == SQLITE_OK;
        for (int i = 0; m_ok && i < values.size(); ++i)
            m_ok = sqlite3_bind_text(m_statement, i + 1, values[i].constData(),
                                     int(values[i].size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    ~Rows() { sqlite3_finalize(m_statement); }
    Rows(const Rows &) = delete;
    Rows &operator=(const Rows &) = delete;

    bool next() {
        if (!m_ok)
            return false;
        const int step = sqlite3_step(m_statement);
        m_ok = step == SQLITE_ROW;
        m_failed = step != SQLITE_ROW && step != SQLITE_DONE;
        return m_ok;
    }
    // A statement that could not be made, a damaged file met while reading,
    // or the time budget run out.
    bool failed() const { return m_failed || !m_statement; }
    qint64 number(int column) const { return sqlite3_column_int64(m_statement, column); }
    QString text(int column) {
        const auto *bytes =
            reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
        m_key.assign(bytes ? bytes : "", size_t(sqlite3_column_bytes(m_statement, column)));
        auto found = m_texts.find(m_key);
        if (found == m_texts.end())
            found = m_texts.emplace(m_key, QString::fromUtf8(m_key.data(), qsizetype(m_key.size())))
                        .first;
        return found->second;
    }
    Answerer answerer() { return {text(0), text(1)}; }
    Played played() { return {text(3), Played::Kind(number(4)), int(number(5))}; }

private:
    sqlite3_stmt *m_statement = nullptr;
    bool m_ok = false;
    bool m_failed = false;
    std::string m_key;
    std::unordered_map<std::string, QString> m_texts;
};

QString infoValue(sqlite3 *db, const char *key) {
    sqlite3_stmt *statement = nullptr;
    QString value;
    if (sqlite3_prepare_v2(db, "SELECT value FROM info WHERE key = ?", -1, &statement, nullptr) ==
            SQLITE_OK &&
        sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        value = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)),
                                  sqlite3_column_bytes(statement, 0));
    sqlite3_finalize(statement);
    return value;
}

// A copy that names what it holds and holds nothing `query` wants.
bool holdsNoneOf(sqlite3 *db, const ResultsQuery &query) {
    if (query.className.isEmpty() && query.childId.isEmpty())
        return false;
    Rows held(db, "SELECT 1 FROM holdings", query);
    return !held.next() && !held.failed();
}

CopyRead readCopy(const QString &path, ResultsDatabase::Mode mode, const ClassList &list,
                  const QString &skipCopy, const ResultsQuery &query) {
    CopyRead read;
    ResultsDatabase db(path, mode);
    read.forbidden = db.forbidden();
    const auto failed = [&] {
        read.problem = db.problem();
        read.detail = db.detail();
        read.answers.clear();
        read.levelEnds.clear();
        read.impossibleDates = 0;
        return read;
    };
    if (read.forbidden || !db.problem().isEmpty())
        return failed();
    sqlite3 *handle = db.handle();
    read.copyId = infoValue(handle, "copy");
    if (!skipCopy.isEmpty() && read.copyId == skipCopy)
        return read;
    if (db.readAs() >= resultsschema::firstWithHoldings && holdsNoneOf(handle, query))
        return read;
    read.host = infoValue(handle, "computer");
    if (read.host.isEmpty())
        read.host = QFileInfo(path).completeBaseName();
    read.machine = infoValue(handle, "machine");
    const QString &computer = read.host;
    // A time no computer could have recorded a row at: such rows would
    // outlive every deletion mark.
    const auto impossible = [&](qint64 atMs) {
        return atMs < earliestPossibleMs || atMs > db.latestPossibleMs();
    };

    Rows answers(handle,
                 "SELECT child, class, at, language, kind, level, word, placed, right, seconds, "
                 "hint, gave_up FROM answers",
                 query);
    while (answers.next()) {
        AnswerRecord a{answers.answerer(),     answers.played(),        answers.number(2),
                       answers.text(6),        answers.text(7),         answers.number(8) != 0,
                       int(answers.number(9)), answers.number(10) != 0, answers.number(11) != 0};
        if (list.isDeleted(a.who.childId, a.atMs))
            continue;
        if (impossible(a.atMs))
            ++read.impossibleDates;
        else
            read.answers.append({computer, std::move(a)});
    }
    // A damaged file shows itself while it is read.
    if (answers.failed()) {
        db.noteFailure();
        return failed();
    }
    Rows ends(handle,
              "SELECT child, class, at, language, kind, level, complete, seconds, lives_left "
              "FROM level_ends",
              query);
    while (ends.next()) {
        LevelEndRecord e{ends.answerer(),     ends.played(),       ends.number(2),
                         ends.number(6) != 0, int(ends.number(7)), int(ends.number(8))};
        if (!list.isDeleted(e.who.childId, e.atMs) && !impossible(e.atMs))
            read.levelEnds.append({computer, std::move(e)});
    }
    if (ends.failed()) {
        db.noteFailure();
        return failed();
    }
    return read;
}

// One line for each skipped file, or, where many share a fault, one line
// for all of them; and a line in the log for each fault, naming a few.
QStringList summarize(const QList<Skip> &skips) {
    QStringList reasons;
    QHash<QString, QList<const Skip *>> byReason;
    for (const Skip &skip : skips) {
        QList<const Skip *> &same = byReason[skip.reason];
        if (same.isEmpty())
            reasons << skip.reason;
        same << &skip;
    }
    QStringList lines;
    for (const QString &reason : std::as_const(reasons)) {
        const QList<const Skip *> &same = byReason[reason];
        QStringList logged;
        for (const Skip *skip : same.mid(0, loggedPerReason))
            logged << (skip->detail.isEmpty()
                           ? skip->path
                           : QStringLiteral("%1 (%2)").arg(skip->path, skip->detail));
        QString names = logged.join(QStringLiteral(", "));
        if (same.size() > loggedPerReason)
            names += QStringLiteral(" und %1 weitere").arg(same.size() - loggedPerReason);
        qCWarning(lcResults, "Ergebnisse übersprungen, %s: %s", qUtf8Printable(reason),
                  qUtf8Printable(names));
        if (same.size() > namedPerReason) {
            lines << QStringLiteral("%1 Dateien: %2").arg(same.size()).arg(reason);
            continue;
        }
        for (const Skip *skip : same)
            lines << QStringLiteral("%1 (%2)").arg(QFileInfo(skip->path).fileName(), reason);
    }
    return lines;
}

// The computer of each read as the tables show it: the host name, with the
// start of the machine id where other machine ids share that name, as
// long as it takes to tell them apart.
QStringList computerLabels(const QList<const CopyRead *> &reads) {
    QHash<QString, QStringList> machinesOf;
    for (const CopyRead *read : reads) {
        QStringList &machines = machinesOf[read->host];
        if (!read->machine.isEmpty() && !machines.contains(read->machine))
            machines << read->machine;
    }
    QStringList labels;
    for (const CopyRead *read : reads) {
        const QStringList &machines = machinesOf.value(read->host);
        if (machines.size() < 2 || read->machine.isEmpty()) {
            labels << read->host;
            continue;
        }
        qsizetype length = shortIdLength;
        const auto distinct = [&] {
            QSet<QString> starts;
            for (const QString &machine : machines)
                starts.insert(machine.left(length));
            return starts.size() == machines.size();
        };
        while (length < longestShortId && !distinct())
            ++length;
        labels << QStringLiteral("%1 (%2)").arg(read->host, read->machine.left(length));
    }
    return labels;
}
} // namespace

MergedResults readMergedResults(const QString &folder, const QString &ownDatabase,
                                const ClassList &list, const ResultsQuery &query,
                                const QString &cacheFolder) {
    MergedResults merged;
    QList<Skip> skips;
    QList<CopyRead> reads;
    QStringList paths;
    QString ownCopy;
    if (QFileInfo::exists(ownDatabase)) {
        reads << readCopy(ownDatabase, ResultsDatabase::Mode::ReadLive, list, QString(), query);
        ownCopy = reads.last().copyId;
        paths << ownDatabase;
    }
    // Links and FIFOs too: they are named, never followed or waited for.
    const QDir dir(folder);
    const QStringList names =
        dir.entryList({QStringLiteral("*.sqlite")}, QDir::Files | QDir::System);
    QStringList copies;
    for (const QString &name : names)
        copies << dir.filePath(name);
    const CopyCache cache(cacheFolder);
    const bool cached = !cacheFolder.isEmpty() && cache.prepare(names);
    // A class's copies are many small files, read side by side.
    reads << QtConcurrent::blockingMapped(pools::resultsParts(), copies, [&](const QString &path) {
        return readCopy(cached ? cache.fetch(path) : path, ResultsDatabase::Mode::ReadCopy, list,
                        ownCopy, query);
    });
    paths << copies;

    QList<const CopyRead *> taken;
    QList<qsizetype> takenAt;
    qsizetype answers = 0;
    for (qsizetype i = 0; i < reads.size(); ++i) {
        const CopyRead &read = reads[i];
        // What this account may not read is another account's business;
        // the copy this account published is older than its own database.
        if (read.forbidden ||
            (i > 0 && read.problem.isEmpty() && !ownCopy.isEmpty() && read.copyId == ownCopy))
            continue;
        if (!read.problem.isEmpty()) {
            skips.append({paths[i], read.problem, read.detail});
            continue;
        }
        taken << &read;
        takenAt << i;
        answers += read.answers.size();
    }
    const QStringList labels = computerLabels(taken);
    merged.answers.reserve(answers);
    for (qsizetype t = 0; t < taken.size(); ++t) {
        CopyRead &read = reads[takenAt[t]];
        if (read.impossibleDates > 0)
            qCWarning(lcResults, "%s: %s", qUtf8Printable(paths[takenAt[t]]),
                      qUtf8Printable(impossibleDatesNote(read.impossibleDates)));
        if (labels[t] != read.host) {
            for (AnswerRow &row : read.answers)
                row.computer = labels[t];
            for (LevelEndRow &row : read.levelEnds)
                row.computer = labels[t];
        }
        merged.answers.append(std::move(read.answers));
        merged.levelEnds.append(std::move(read.levelEnds));
        merged.impossibleDates += read.impossibleDates;
        ++merged.copiesRead;
    }
    merged.skipped = summarize(skips);
    return merged;
}

QString impossibleDatesNote(int count) {
    return count == 1
               ? QStringLiteral("1 Antwort mit unmöglichem Datum nicht gezählt")
               : QStringLiteral("%1 Antworten mit unmöglichem Datum nicht gezählt").arg(count);
}
