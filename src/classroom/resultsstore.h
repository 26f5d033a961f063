#pragma once

#include "records.h"
#include "resultsplace.h"

#include <QLoggingCategory>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <memory>

class QLockFile;
class ResultsDatabase;
struct ClassList;

Q_DECLARE_LOGGING_CATEGORY(lcResults)

// This computer's and account's results: a database on its own disk, and a
// whole copy of it published into the shared results folder. SQLite's
// locking is never trusted on a network share: the copy is written beside
// its old one and renamed over it, so that a reader sees the old copy or
// the new one, never a half-written one. A folder that cannot be reached
// loses nothing: the database keeps everything, and the next publish
// brings the copy up to date. Used on one thread.
class ResultsStore {
public:
    explicit ResultsStore(ResultsPlace place);
    ~ResultsStore();
    ResultsStore(const ResultsStore &) = delete;
    ResultsStore &operator=(const ResultsStore &) = delete;

    // Opens the working database: the first one of this account that no
    // other running copy of the program holds (a lock file decides) and
    // that no newer program wrote. False, logged, when none can be used.
    bool open();
    QString localPath() const;
    QString publishedName() const;

    bool add(const AnswerRecord &answer);
    bool add(const LevelEndRecord &end);
    // Deletes what the class list in the results folder deletes, then
    // publishes the copy. False when the folder could not take it.
    bool publish();
    // Deletes what `list` deletes from the working database; false, logged,
    // when any of it failed, and then nothing is deleted.
    bool purge(const ClassList &list);

private:
    // One row of `who` into the working database, and `who` into what it
    // holds; `what` names the row in the log.
    bool insert(const char *what, const Answerer &who, const QString &sql,
                std::initializer_list<QVariant> values);
    bool writeCopy(const QString &target);
    void noteFolderState(bool reachable, const QString &why);

    const ResultsPlace m_place;
    int m_instance = 0;
    QString m_copyId;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<ResultsDatabase> m_db;
    bool m_folderFailing = false;
};
