#include "resultsdatabase.h"

#include <QAtomicInteger>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUuid>

namespace {
QString nextConnectionName() {
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("tintenfunkel-results-%1").arg(++counter);
}

const char *const schema[] = {
    "CREATE TABLE IF NOT EXISTS info(key TEXT PRIMARY KEY, value TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS answers(id INTEGER PRIMARY KEY, child TEXT NOT NULL, "
    "class TEXT NOT NULL, at INTEGER NOT NULL, language TEXT NOT NULL, kind INTEGER NOT NULL, "
    "level INTEGER NOT NULL, word TEXT NOT NULL, placed TEXT NOT NULL, "
    "right INTEGER NOT NULL, seconds INTEGER NOT NULL, hint INTEGER NOT NULL, "
    "gave_up INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS level_ends(id INTEGER PRIMARY KEY, child TEXT NOT NULL, "
    "class TEXT NOT NULL, at INTEGER NOT NULL, language TEXT NOT NULL, kind INTEGER NOT NULL, "
    "level INTEGER NOT NULL, complete INTEGER NOT NULL, seconds INTEGER NOT NULL, "
    "lives_left INTEGER NOT NULL)",
};
} // namespace

ResultsDatabase::ResultsDatabase(const QString &path, Mode mode)
    : m_connection(nextConnectionName()) {
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    if (!m_db.isValid()) {
        m_problem = QStringLiteral("Qt kann keine SQLite-Datenbanken öffnen");
        return;
    }
    if (mode != Mode::Write) {
        if (!QFile::exists(path)) {
            m_problem = QStringLiteral("fehlt");
            return;
        }
        // A copy is immutable: no locks on a network share, and it is
        // replaced whole by a rename, never changed in place.
        QUrl url = QUrl::fromLocalFile(path);
        if (mode == Mode::ReadCopy)
            url.setQuery(QStringLiteral("immutable=1"));
        m_db.setDatabaseName(url.toString(QUrl::FullyEncoded));
        m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
    } else {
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
    }
    if (!m_db.open()) {
        m_problem = m_db.lastError().text();
        return;
    }
    QSqlQuery version(m_db);
    if (!version.exec(QStringLiteral("PRAGMA user_version")) || !version.next()) {
        m_problem = QStringLiteral("keine Datenbank (%1)").arg(version.lastError().text());
        return;
    }
    m_version = version.value(0).toInt();
    // An unfinished statement would keep the journal mode from changing.
    version.finish();
    if (mode == Mode::Write) {
        if (m_version > schemaVersion)
            m_problem = QStringLiteral("von einer neueren Programmversion");
        else if (!createSchema())
            m_problem = m_db.lastError().text();
    }
}

ResultsDatabase::~ResultsDatabase() {
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connection);
}

QString ResultsDatabase::copyId() {
    QSqlQuery q(m_db);
    if (q.exec(QStringLiteral("SELECT value FROM info WHERE key = 'copy'")) && q.next())
        return q.value(0).toString();
    return {};
}

bool ResultsDatabase::createSchema() {
    QSqlQuery q(m_db);
    // The write-ahead log keeps a crash from damaging what was written.
    q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    if (!m_db.transaction())
        return false;
    for (const char *statement : schema) {
        if (!q.exec(QString::fromLatin1(statement))) {
            m_db.rollback();
            return false;
        }
    }
    q.prepare(QStringLiteral("INSERT OR IGNORE INTO info(key, value) VALUES ('copy', ?)"));
    q.addBindValue(QUuid::createUuid().toString(QUuid::Id128));
    if (!q.exec() || !q.exec(QStringLiteral("PRAGMA user_version = %1").arg(schemaVersion)))
        return false;
    m_version = schemaVersion;
    return m_db.commit();
}
