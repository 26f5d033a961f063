#pragma once

#include "results.h"
#include "resultsplace.h"

#include <QMutex>
#include <QObject>
#include <QThread>
#include <memory>

class ResultsStore;

// The results of this computer and account: answers handed over on the
// window's thread are written to the working database on a thread of its
// own, and the copy in the results folder is published after each level,
// at the start (what an unreachable folder missed) and at the end.
class ResultsRecorder : public Results {
public:
    explicit ResultsRecorder(ResultsPlace place);
    // Publishes a last time and waits a little for the writer.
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

    // Until the writer has done what was handed to it so far.
    void waitForWriter();

private:
    template <class Job> void onWriter(Job job);
    QString classListCopyPath() const;
    void keepCopy(const ClassList &list);

    const ResultsPlace m_place;
    std::unique_ptr<QThread> m_thread;
    // Lives on m_thread; only jobs queued there touch the store.
    QObject *m_writer = nullptr;
    // Shared with the jobs queued for the writer, so that one still queued
    // when the program ends never meets a store that is gone.
    std::shared_ptr<ResultsStore> m_store;
    // Reads run on several workers at once; one at a time keeps the copy.
    QMutex m_copyMutex;
};
