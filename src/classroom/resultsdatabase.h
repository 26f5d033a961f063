#pragma once

#include "resultsschema.h"

#include <QDeadlineTimer>
#include <QSqlDatabase>
#include <QString>

#include <chrono>
#include <memory>

class ResultsFile;
struct sqlite3;

// One results database opened under a connection name of its own, closed and
// removed with the object. A database is used on the thread that opened it.
// What is read is hostile input: a copy comes from a folder that every
// account writes, children's accounts too.
class ResultsDatabase {
public:
    // The schema this program writes; a copy with a higher version comes
    // from a newer program and is read only if its tables are those of a
    // version known here.
    static constexpr int schemaVersion = resultsschema::current;
    // What reading one database may take before it is given up.
    static constexpr std::chrono::milliseconds readBudget{2000};

    enum class Mode {
        // Created if missing (readable by its owner only) and brought up to
        // this program's schema.
        Write,
        // Read as it is: a whole copy that nobody changes while it is open,
        // read page by page from the descriptor that was checked.
        ReadCopy,
        // Read while this program may write it, with SQLite's locks (on the
        // account's own disk only).
        ReadLive
    };

    // How a database opened for writing keeps its changes safe.
    enum class Journal {
        // The write-ahead log: readers and the writer never wait for each
        // other. It needs shared memory, which a network file system does
        // not give reliably.
        WriteAhead,
        // A rollback journal, and the file locked once for this connection
        // alone: no lock traffic to a server that may lose it. Nobody else
        // reads the database while it is open.
        ExclusiveRollback
    };

    ResultsDatabase(const QString &path, Mode mode, Journal journal = Journal::WriteAhead);
    ~ResultsDatabase();
    ResultsDatabase(const ResultsDatabase &) = delete;
    ResultsDatabase &operator=(const ResultsDatabase &) = delete;

    // Why the database cannot be used, short and the same for every file
    // with the same fault; empty when it can.
    const QString &problem() const { return m_problem; }
    // What exactly was found, for the log.
    const QString &detail() const { return m_detail; }
    // Another account's file, not opened.
    bool forbidden() const { return m_forbidden; }
    int version() const { return m_version; }
    // The known version whose tables a database read has; 0 when none.
    int readAs() const { return m_readAs; }
    // No row of a database read can be later than this: a copy was written
    // when its file was last changed (or now, if its time says later), a
    // working database is being written now; a day more for computers whose
    // clocks disagree.
    qint64 latestPossibleMs() const { return m_latestPossibleMs; }
    // The id that tells this database's copies from every other's; made when
    // a database is written first.
    QString copyId();
    QSqlDatabase &db() { return m_db; }
    // SQLite's own handle of the connection, for fast reads.
    sqlite3 *handle() const;
    // Takes the reason why the last statement failed: the time budget ran
    // out, or the file is damaged.
    void noteFailure();

private:
    bool addConnection();
    void openForWriting(const QString &path, Journal journal);
    void openForReading(const QString &path, Mode mode);
    // Defensive, no trust in what the file's schema asks for, and a time budget.
    void guard();
    void checkSchema();
    bool createSchema(Journal journal);

    QString m_connection;
    // A copy's checked descriptor, open as long as the connection.
    std::unique_ptr<ResultsFile> m_file;
    QSqlDatabase m_db;
    QDeadlineTimer m_deadline;
    QString m_problem;
    QString m_detail;
    bool m_forbidden = false;
    int m_version = 0;
    int m_readAs = 0;
    qint64 m_latestPossibleMs = 0;
};
