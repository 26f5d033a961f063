#include "resultsreader.h"

#include "resultsdatabase.h"
#include "resultsstore.h"
#include "workers/pools.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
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

// The rows of one copy, or why they cannot be had.
struct CopyRead {
    QString copyId;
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
    // The rows of `sql`, those of `onlyChild` alone where one is given.
    Rows(sqlite3 *db, QByteArray sql, const QString &onlyChild) {
        if (!onlyChild.isEmpty())
            sql += " WHERE child = ?";
        m_ok = sqlite3_prepare_v2(db, sql.constData(), -1, &m_statement, nullptr) == SQLITE_OK;
        if (m_ok && !onlyChild.isEmpty())
            m_ok = sqlite3_bind_text(m_statement, 1, onlyChild.toUtf8().constData(), -1,
                                     SQLITE_TRANSIENT) == SQLITE_OK;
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

CopyRead readCopy(const QString &path, ResultsDatabase::Mode mode, const ClassList &list,
                  const QString &skipCopy, const QString &onlyChild) {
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
    read.copyId = db.copyId();
    if (!skipCopy.isEmpty() && read.copyId == skipCopy)
        return read;
    QString computer = QFileInfo(path).completeBaseName();
    QSqlQuery info(db.db());
    if (info.exec(QStringLiteral("SELECT value FROM info WHERE key = 'computer'")) && info.next())
        computer = info.value(0).toString();
    info.finish();
    sqlite3 *handle = db.handle();
    // A time no computer could have recorded a row at: such rows would
    // outlive every deletion mark.
    const auto impossible = [&](qint64 atMs) {
        return atMs < earliestPossibleMs || atMs > db.latestPossibleMs();
    };

    Rows answers(handle,
                 "SELECT child, class, at, language, kind, level, word, placed, right, seconds, "
                 "hint, gave_up FROM answers",
                 onlyChild);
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
              onlyChild);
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
} // namespace

MergedResults readMergedResults(const QString &folder, const QString &ownDatabase,
                                const ClassList &list, const QString &onlyChild) {
    MergedResults merged;
    QList<Skip> skips;
    const auto take = [&](CopyRead read, const QString &path) {
        // What this account may not read is another account's business.
        if (read.forbidden)
            return;
        if (!read.problem.isEmpty()) {
            skips.append({path, read.problem, read.detail});
            return;
        }
        if (read.impossibleDates > 0)
            qCWarning(lcResults, "%s: %s", qUtf8Printable(path),
                      qUtf8Printable(impossibleDatesNote(read.impossibleDates)));
        merged.answers.append(std::move(read.answers));
        merged.levelEnds.append(std::move(read.levelEnds));
        merged.impossibleDates += read.impossibleDates;
        ++merged.copiesRead;
    };
    QString ownCopy;
    if (QFileInfo::exists(ownDatabase)) {
        CopyRead own =
            readCopy(ownDatabase, ResultsDatabase::Mode::ReadLive, list, QString(), onlyChild);
        ownCopy = own.copyId;
        take(std::move(own), ownDatabase);
    }
    // Links and FIFOs too: they are named, never followed or waited for.
    const QDir dir(folder);
    QStringList copies;
    for (const QString &name :
         dir.entryList({QStringLiteral("*.sqlite")}, QDir::Files | QDir::System))
        copies << dir.filePath(name);
    // A class's copies are many small files, read side by side.
    QList<CopyRead> reads =
        QtConcurrent::blockingMapped(pools::resultsParts(), copies, [&](const QString &path) {
            return readCopy(path, ResultsDatabase::Mode::ReadCopy, list, ownCopy, onlyChild);
        });
    qsizetype answers = merged.answers.size();
    for (const CopyRead &read : std::as_const(reads))
        answers += read.answers.size();
    merged.answers.reserve(answers);
    for (qsizetype i = 0; i < copies.size(); ++i) {
        if (reads[i].problem.isEmpty() && !ownCopy.isEmpty() && reads[i].copyId == ownCopy)
            continue;
        take(std::move(reads[i]), copies[i]);
    }
    merged.skipped = summarize(skips);
    return merged;
}

QString impossibleDatesNote(int count) {
    return count == 1
               ? QStringLiteral("1 Antwort mit unmöglichem Datum nicht gezählt")
               : QStringLiteral("%1 Antworten mit unmöglichem Datum nicht gezählt").arg(count);
}
