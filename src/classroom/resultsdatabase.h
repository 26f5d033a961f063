#pragma once

#include <QSqlDatabase>
#include <QString>

// One results database opened under a connection name of its own, closed and
// removed with the object. A database is used on the thread that opened it.
class ResultsDatabase {
public:
    // The schema this program writes; a copy with a higher version comes
    // from a newer program and is read only if its tables still fit.
    static constexpr int schemaVersion = 1;

    enum class Mode {
        // Created if missing (readable by its owner only) and brought up to
        // this program's schema.
        Write,
        // Read as it is: a whole copy that nobody changes while it is open.
        ReadCopy,
        // Read while this program may write it, with SQLite's locks (on the
        // account's own disk only).
        ReadLive
    };

    ResultsDatabase(const QString &path, Mode mode);
    ~ResultsDatabase();
    ResultsDatabase(const ResultsDatabase &) = delete;
    ResultsDatabase &operator=(const ResultsDatabase &) = delete;

    // Why the database cannot be used; empty when it can.
    const QString &problem() const { return m_problem; }
    int version() const { return m_version; }
    // The id that tells this database's copies from every other's; made when
    // a database is written first.
    QString copyId();
    QSqlDatabase &db() { return m_db; }

private:
    bool createSchema();

    QString m_connection;
    QSqlDatabase m_db;
    QString m_problem;
    int m_version = 0;
};
