#include "resultsdatabase.h"

#include "descriptorvfs.h"
#include "resultsfile.h"
#include "resultsschema.h"

#include <QAtomicInteger>
#include <QDateTime>
#include <QFile>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <sqlite3.h>

#include <limits>

namespace {
QString nextConnectionName() {
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("tintenfunkel-results-%1").arg(++counter);
}

constexpr qint64 dayMs = 24 * 3600 * 1000;
// SQLite asks whether to go on after this many of its steps: often enough
// to keep to the budget, rarely enough to cost nothing.
constexpr int stepsBetweenChecks = 1000;

QString newerProgram() {
    return QStringLiteral("von einer neueren Programmversion");
}

QString cannotOpen() {
    return QStringLiteral("lässt sich nicht öffnen");
}

int onProgress(void *deadline) {
    return static_cast<const QDeadlineTimer *>(deadline)->hasExpired() ? 1 : 0;
}
} // namespace

ResultsDatabase::ResultsDatabase(const QString &path, Mode mode, Journal journal)
    : m_connection(nextConnectionName())
    , m_deadline(readBudget) {
    if (mode == Mode::Write)
        openForWriting(path, journal);
    else
        openForReading(path, mode);
}

ResultsDatabase::~ResultsDatabase() {
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connection);
}

bool ResultsDatabase::addConnection() {
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    if (!m_db.isValid())
        m_problem = QStringLiteral("Qt kann keine SQLite-Datenbanken öffnen");
    return m_db.isValid();
}

void ResultsDatabase::openForWriting(const QString &path, Journal journal) {
    if (!addConnection())
        return;
    const bool created = !QFile::exists(path);
    m_db.setDatabaseName(path);
    if (created) {
        // Made first, so that the database is never readable by others.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            m_problem = file.errorString();
            return;
        }
    }
    if (!m_db.open()) {
        m_problem = m_db.lastError().text();
        return;
    }
    QSqlQuery version(m_db);
    // Before the first read: a database left in write-ahead mode then opens
    // without the shared memory that a network file system cannot be
    // trusted with.
    if (journal == Journal::ExclusiveRollback)
        version.exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
    if (!version.exec(QStringLiteral("PRAGMA user_version")) || !version.next()) {
        m_problem = QStringLiteral("keine Datenbank (%1)").arg(version.lastError().text());
        return;
    }
    m_version = version.value(0).toInt();
    // An unfinished statement would keep the journal mode from changing.
    version.finish();
    if (m_version > schemaVersion)
        m_problem = newerProgram();
    else if (!createSchema(journal) && m_problem.isEmpty())
        m_problem = m_db.lastError().text();
}

void ResultsDatabase::openForReading(const QString &path, Mode mode) {
    // The working database is the account's own and may grow for years; a
    // copy larger than any school year is turned away unread.
    const bool copy = mode == Mode::ReadCopy;
    m_file = std::make_unique<ResultsFile>(
        path, copy ? ResultsFile::maxCopyBytes : std::numeric_limits<qint64>::max(),
        copy ? ResultsFile::Read::Kept : ResultsFile::Read::HeaderOnly);
    m_problem = m_file->problem();
    m_detail = m_file->detail();
    m_forbidden = m_file->forbidden();
    if (m_forbidden || !m_problem.isEmpty())
        return;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    m_latestPossibleMs = (copy ? std::min(m_file->modifiedMs(), now) : now) + dayMs;

    if (!addConnection())
        return;
    if (copy) {
        // Read from the checked descriptor, never written, without locks on
        // a network share; a copy renamed over this one meanwhile changes
        // nothing here.
        m_db.setDatabaseName(descriptorvfs::uri(m_file->descriptor()));
        m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
    } else {
        m_db.setDatabaseName(path);
        m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    }
    if (!m_db.open() || !handle()) {
        m_problem = cannotOpen();
        m_detail = m_db.lastError().text();
        return;
    }
    guard();
    checkSchema();
}

void ResultsDatabase::guard() {
    sqlite3 *db = handle();
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_progress_handler(db, stepsBetweenChecks, onProgress, &m_deadline);
}

void ResultsDatabase::checkSchema() {
    QSqlQuery version(m_db);
    if (!version.exec(QStringLiteral("PRAGMA user_version")) || !version.next()) {
        noteFailure();
        return;
    }
    m_version = version.value(0).toInt();
    version.finish();
    const resultsschema::Layout layout = resultsschema::layoutOf(handle());
    if (!layout.error.isEmpty()) {
        noteFailure();
        return;
    }
    m_readAs = resultsschema::readableAs(m_version, layout.lines);
    if (m_readAs != 0)
        return;
    m_problem = m_version > schemaVersion ? newerProgram() : QStringLiteral("unbekannter Aufbau");
    m_detail = QStringLiteral("Version %1; %2")
                   .arg(m_version)
                   .arg(resultsschema::differences(m_version, layout.lines));
}

sqlite3 *ResultsDatabase::handle() const {
    const QVariant handle = m_db.driver() ? m_db.driver()->handle() : QVariant();
    return qstrcmp(handle.typeName(), "sqlite3*") == 0
               ? *static_cast<sqlite3 *const *>(handle.constData())
               : nullptr;
}

void ResultsDatabase::noteFailure() {
    sqlite3 *db = handle();
    m_problem = sqlite3_errcode(db) == SQLITE_INTERRUPT
                    ? QStringLiteral("Lesen nach %1 s abgebrochen")
                          .arg(std::chrono::duration<double>(readBudget).count())
                    : QStringLiteral("beschädigt");
    m_detail = QString::fromUtf8(sqlite3_errmsg(db));
}

QString ResultsDatabase::copyId() {
    QSqlQuery q(m_db);
    if (q.exec(QStringLiteral("SELECT value FROM info WHERE key = 'copy'")) && q.next())
        return q.value(0).toString();
    return {};
}

bool ResultsDatabase::createSchema(Journal journal) {
    QSqlQuery q(m_db);
    // Either journal keeps a crash from damaging what was written; fewer
    // syncs are safe with the write-ahead log only.
    const bool writeAhead = journal == Journal::WriteAhead;
    q.exec(writeAhead ? QStringLiteral("PRAGMA journal_mode=WAL")
                      : QStringLiteral("PRAGMA journal_mode=DELETE"));
    q.exec(writeAhead ? QStringLiteral("PRAGMA synchronous=NORMAL")
                      : QStringLiteral("PRAGMA synchronous=FULL"));
    if (!m_db.transaction())
        return false;
    // A failed statement names its error itself, not the connection; the
    // transaction it leaves open would keep every later copy from being made.
    const auto failed = [&] {
        m_problem = q.lastError().text();
        m_db.rollback();
        return false;
    };
    for (const char *statement : resultsschema::upgrade(m_version)) {
        if (!q.exec(QString::fromLatin1(statement)))
            return failed();
    }
    q.prepare(QStringLiteral("INSERT OR IGNORE INTO info(key, value) VALUES ('copy', ?)"));
    q.addBindValue(QUuid::createUuid().toString(QUuid::Id128));
    if (!q.exec() || !q.exec(QStringLiteral("PRAGMA user_version = %1").arg(schemaVersion)))
        return failed();
    m_version = schemaVersion;
    return m_db.commit();
}
