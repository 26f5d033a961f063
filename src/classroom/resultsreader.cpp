#include "resultsreader.h"

#include "resultsdatabase.h"
#include "resultsstore.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace {
// The rows of one copy, or why they cannot be had.
struct CopyRead {
    QString copyId;
    QList<AnswerRow> answers;
    QList<LevelEndRow> levelEnds;
    QString problem;
};

Answerer answerer(const QSqlQuery &q) {
    return {q.value(0).toString(), q.value(1).toString()};
}

Played played(const QSqlQuery &q) {
    return {q.value(3).toString(), Played::Kind(q.value(4).toInt()), q.value(5).toInt()};
}

CopyRead readCopy(const QString &path, ResultsDatabase::Mode mode, const ClassList &list,
                  const QString &skipCopy) {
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

    QSqlQuery q(db.db());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT child, class, at, language, kind, level, word, placed, "
                               "right, seconds, hint, gave_up FROM answers"))) {
        read.problem = db.version() > ResultsDatabase::schemaVersion
                           ? QStringLiteral("von einer neueren Programmversion")
                           : q.lastError().text();
        return read;
    }
    while (q.next()) {
        AnswerRecord a{answerer(q),
                       played(q),
                       q.value(2).toLongLong(),
                       q.value(6).toString(),
                       q.value(7).toString(),
                       q.value(8).toBool(),
                       q.value(9).toInt(),
                       q.value(10).toBool(),
                       q.value(11).toBool()};
        if (!list.isDeleted(a.who.childId, a.atMs))
            read.answers.append({computer, std::move(a)});
    }
    // A damaged file shows itself while it is read.
    if (q.lastError().isValid()) {
        read.problem = q.lastError().text();
        return read;
    }
    if (!q.exec(QStringLiteral("SELECT child, class, at, language, kind, level, complete, "
                               "seconds, lives_left FROM level_ends"))) {
        read.problem = q.lastError().text();
        return read;
    }
    while (q.next()) {
        LevelEndRecord e{answerer(q),         played(q),          q.value(2).toLongLong(),
                         q.value(6).toBool(), q.value(7).toInt(), q.value(8).toInt()};
        if (!list.isDeleted(e.who.childId, e.atMs))
            read.levelEnds.append({computer, std::move(e)});
    }
    if (q.lastError().isValid())
        read.problem = q.lastError().text();
    return read;
}
} // namespace

MergedResults readMergedResults(const QString &folder, const QString &ownDatabase,
                                const ClassList &list) {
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
        CopyRead own = readCopy(ownDatabase, ResultsDatabase::Mode::ReadLive, list, QString());
        ownCopy = own.copyId;
        take(std::move(own), ownDatabase);
    }
    const QDir dir(folder);
    for (const QFileInfo &copy :
         dir.entryInfoList({QStringLiteral("*.sqlite")}, QDir::Files | QDir::NoSymLinks)) {
        // What this account may not read is another account's business.
        if (!copy.isReadable())
            continue;
        CopyRead read = readCopy(copy.filePath(), ResultsDatabase::Mode::ReadCopy, list, ownCopy);
        if (read.problem.isEmpty() && !ownCopy.isEmpty() && read.copyId == ownCopy)
            continue;
        take(std::move(read), copy.filePath());
    }
    return merged;
}
