#include "resultsreader.h"

#include "resultsdatabase.h"
#include "resultsstore.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QtConcurrent/QtConcurrentMap>

#include <sqlite3.h>

#include <string>
#include <unordered_map>

namespace {
// The rows of one copy, or why they cannot be had.
struct CopyRead {
    QString copyId;
    QList<AnswerRow> answers;
    QList<LevelEndRow> levelEnds;
    QString problem;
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
    // A statement that could not be made, or a damaged file met while reading.
    QString problem(sqlite3 *db) const {
        return m_failed || !m_statement ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
    }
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

sqlite3 *handleOf(ResultsDatabase &db) {
    const QVariant handle = db.db().driver()->handle();
    return qstrcmp(handle.typeName(), "sqlite3*") == 0
               ? *static_cast<sqlite3 *const *>(handle.constData())
               : nullptr;
}

CopyRead readCopy(const QString &path, ResultsDatabase::Mode mode, const ClassList &list,
                  const QString &skipCopy, const QString &onlyChild) {
    CopyRead read;
    ResultsDatabase db(path, mode);
    if (!db.problem().isEmpty()) {
        read.problem = db.problem();
        return read;
    }
    read.copyId = db.copyId();
    if (!skipCopy.isEmpty() && read.copyId == skipCopy)
        return read;
    QString computer = QFileInfo(path).completeBaseName();
    QSqlQuery info(db.db());
    if (info.exec(QStringLiteral("SELECT value FROM info WHERE key = 'computer'")) && info.next())
        computer = info.value(0).toString();
    info.finish();
    sqlite3 *handle = handleOf(db);
    if (!handle) {
        read.problem = QStringLiteral("keine SQLite-Datenbank");
        return read;
    }

    Rows answers(handle,
                 "SELECT child, class, at, language, kind, level, word, placed, right, seconds, "
                 "hint, gave_up FROM answers",
                 onlyChild);
    if (const QString problem = answers.problem(handle); !problem.isEmpty()) {
        read.problem = db.version() > ResultsDatabase::schemaVersion
                           ? QStringLiteral("von einer neueren Programmversion")
                           : problem;
        return read;
    }
    while (answers.next()) {
        AnswerRecord a{answers.answerer(),     answers.played(),        answers.number(2),
                       answers.text(6),        answers.text(7),         answers.number(8) != 0,
                       int(answers.number(9)), answers.number(10) != 0, answers.number(11) != 0};
        if (!list.isDeleted(a.who.childId, a.atMs))
            read.answers.append({computer, std::move(a)});
    }
    // A damaged file shows itself while it is read.
    if (read.problem = answers.problem(handle); !read.problem.isEmpty())
        return read;
    Rows ends(handle,
              "SELECT child, class, at, language, kind, level, complete, seconds, lives_left "
              "FROM level_ends",
              onlyChild);
    while (ends.next()) {
        LevelEndRecord e{ends.answerer(),     ends.played(),       ends.number(2),
                         ends.number(6) != 0, int(ends.number(7)), int(ends.number(8))};
        if (!list.isDeleted(e.who.childId, e.atMs))
            read.levelEnds.append({computer, std::move(e)});
    }
    read.problem = ends.problem(handle);
    return read;
}
} // namespace

MergedResults readMergedResults(const QString &folder, const QString &ownDatabase,
                                const ClassList &list, const QString &onlyChild) {
    MergedResults merged;
    const auto take = [&](CopyRead read, const QString &path) {
        if (!read.problem.isEmpty()) {
            qCWarning(lcResults, "Ergebnisse in %s übersprungen: %s", qUtf8Printable(path),
                      qUtf8Printable(read.problem));
            merged.skipped << QStringLiteral("%1 (%2)").arg(QFileInfo(path).fileName(),
                                                            read.problem);
            return;
        }
        merged.answers.append(std::move(read.answers));
        merged.levelEnds.append(std::move(read.levelEnds));
        ++merged.copiesRead;
    };
    QString ownCopy;
    if (QFileInfo::exists(ownDatabase)) {
        CopyRead own =
            readCopy(ownDatabase, ResultsDatabase::Mode::ReadLive, list, QString(), onlyChild);
        ownCopy = own.copyId;
        take(std::move(own), ownDatabase);
    }
    const QDir dir(folder);
    QStringList copies;
    for (const QFileInfo &copy :
         dir.entryInfoList({QStringLiteral("*.sqlite")}, QDir::Files | QDir::NoSymLinks)) {
        // What this account may not read is another account's business.
        if (copy.isReadable())
            copies << copy.filePath();
    }
    // A class's copies are many small files, read side by side.
    QList<CopyRead> reads = QtConcurrent::blockingMapped(copies, [&](const QString &path) {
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
    return merged;
}
