#pragma once

#include "results.h"
#include "resultsplace.h"
#include "resultsstore.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QObject>
#include <QThread>
#include <atomic>
#include <chrono>
#include <memory>
#include <vector>

// The results of this computer and account: answers handed over on the
// window's thread are written to the working database on a thread of its
// own, and the copy in the results folder is published after each level,
// at the start (what an unreachable folder missed) and at the end. No wait
// for the writer is without a deadline: a share that hangs never keeps the
// program from ending.
class ResultsRecorder : public Results {
public:
    // What a read waits at most for the working database to be opened.
    static constexpr std::chrono::milliseconds openWait{2000};
    // How often answers the database could not take are tried again.
    static constexpr std::chrono::milliseconds retryEvery{5000};

    explicit ResultsRecorder(ResultsPlace place,
                             ResultsStore::NetworkProbe onNetwork = ResultsStore::defaultProbe());
    // finish() with two seconds.
    ~ResultsRecorder() override;

    // The list in the classes folder; while that cannot be reached, the
    // last one read here, kept in this account's own folder.
    ClassListReading classList() override;
    ClassListReading keptClassList() override;
    QString saveClassList(const ClassList &list) override;
    QString unreachableResultsFolder() override;
    void record(const AnswerRecord &answer) override;
    void record(const LevelEndRecord &end) override;
    MergedResults readAll() override;
    MergedResults readChild(const QString &childId) override;
    MergedResults readClass(const QString &className) override;

    // Publishes a last time and ends the writer, waiting until `deadline`
    // at most; then the program may end without it, and what was not
    // published goes out at the next start; what the writer had not yet
    // taken is written beside it. Only the first call counts; what is
    // recorded afterwards is not kept.
    void finish(QDeadlineTimer deadline);
    // Until the writer has done what was handed to it so far; false when
    // the deadline came first.
    bool waitForWriter(QDeadlineTimer deadline = QDeadlineTimer(std::chrono::minutes(1)));

private:
    // What a read needs of the writer, kept apart from the recorder: a read
    // on a worker may outlive it.
    struct OwnDatabase;
    // What was handed over and not yet taken by the writer.
    struct Inbox;

    void hand(ResultsStore::Record record, bool publish);
    void saveBeside(std::vector<ResultsStore::Record> records);

    template <class Job> void onWriter(Job job);
    QString classListCopyPath() const;
    void keepCopy(const ClassList &list);
    // The teacher's reads come from copies kept on this computer's own disk
    // (`cacheFolder`), fetched anew when they changed.
    MergedResults read(const ResultsQuery &query, const QString &cacheFolder);

    const ResultsPlace m_place;
    std::unique_ptr<QThread> m_thread;
    // Lives on m_thread; only jobs queued there touch the store.
    QObject *m_writer = nullptr;
    // Shared with the jobs queued for the writer, so that one still queued
    // when the program ends never meets a store that is gone.
    std::shared_ptr<ResultsStore> m_store;
    std::shared_ptr<OwnDatabase> m_own;
    std::shared_ptr<Inbox> m_inbox;
    std::atomic<bool> m_finished{false};
    // Reads run on several workers at once; one at a time keeps the copy.
    QMutex m_copyMutex;
};
