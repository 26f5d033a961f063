#pragma once

#include "records.h"
#include "resultsplace.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QString>
#include <QVariant>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <variant>

class QLockFile;
class ResultsDatabase;
struct ClassList;

Q_DECLARE_LOGGING_CATEGORY(lcResults)

// This computer's and account's results: a database on its own disk, and a
// whole copy of it published into the shared results folder. Nothing of
// SQLite ever touches the share: the copy is made on the local disk, then
// its bytes are written beside the old copy and renamed over it, so that a
// reader sees the old copy or the new one, never a half-written one. A
// folder that cannot be reached loses nothing: the database keeps
// everything, and the next publish brings the copy up to date; a record
// the database cannot take waits in memory and is written when it can.
// Used on one thread.
class ResultsStore {
public:
    // Whether a folder lies on a network file system.
    using NetworkProbe = std::function<bool(const QString &folder)>;
    using Record = std::variant<AnswerRecord, LevelEndRecord>;

    explicit ResultsStore(ResultsPlace place, NetworkProbe onNetwork = defaultProbe());
    ~ResultsStore();
    ResultsStore(const ResultsStore &) = delete;
    ResultsStore &operator=(const ResultsStore &) = delete;

    // Opens the working database: the first one of this account that no
    // other running copy of the program holds (a lock file decides) and
    // that no newer program wrote. False, logged, when none can be used.
    bool open();
    // Opens the working database of `instance` while another store holds
    // it: for what that store, held up by a share, can no longer take.
    // Not for a database locked for its store alone.
    bool openBeside(int instance);
    int instance() const { return m_instance; }
    QString localPath() const;
    QString publishedName() const;

    // Where readers find the working database while it is open; empty
    // when it is locked for this store alone (on a network home).
    QString localPathForReaders() const;

    bool add(const AnswerRecord &answer);
    bool add(const LevelEndRecord &end);
    // Writes the record after those still waiting, in the order given; one
    // the database cannot take now waits in memory. False when it waits.
    bool record(Record record);
    // Writes the records still waiting; false when some still wait.
    bool writePending();
    bool hasPending() const { return !m_pending.empty(); }
    // Deletes what the class list in the results folder deletes, then
    // publishes the copy. False when the folder could not take it, or
    // looks like a share that is not mounted.
    bool publish();
    // Removes the temporary files that a publish cut short left behind,
    // those last changed more than an hour before `now`: this account's
    // in the results folder, and in its own folder.
    void removeLeftovers(const QDateTime &now);
    // Deletes what `list` deletes from the working database; false, logged,
    // when any of it failed, and then nothing is deleted.
    bool purge(const ClassList &list);

    static NetworkProbe defaultProbe();

private:
    // The working database of `instance`, this computer's own: one copied
    // here from another computer is put aside and a new one begun.
    std::unique_ptr<ResultsDatabase> openOwn(int instance);
    // One row of `who` into the working database, and `who` into what it
    // holds; `what` names the row in the log.
    bool insert(const char *what, const Answerer &who, const QString &sql,
                std::initializer_list<QVariant> values);
    // Why the folder should not take a copy now; empty when it should.
    QString folderRefusal(const QString &folder, bool onNetwork);
    bool writeCopy(const QString &target);
    void noteFolderState(bool reachable, const QString &why);

    const ResultsPlace m_place;
    const NetworkProbe m_onNetwork;
    int m_instance = 0;
    QString m_copyId;
    bool m_exclusive = false;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<ResultsDatabase> m_db;
    bool m_folderFailing = false;
    std::deque<Record> m_pending;
    // Why the last row was not written, and whether that was said.
    QString m_writeFailure;
    bool m_writeFailing = false;
};
