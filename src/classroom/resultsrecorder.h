#pragma once

#include "results.h"
#include "resultsplace.h"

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

    ClassListReading classList() override;
    QString saveClassList(const ClassList &list) override;
    void record(const AnswerRecord &answer) override;
    void record(const LevelEndRecord &end) override;
    MergedResults readAll() override;
    MergedResults readChild(const QString &childId) override;
    MergedResults readClass(const QString &className) override;

    // Until the writer has done what was handed to it so far.
    void waitForWriter();

private:
    template <class Job> void onWriter(Job job);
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
};
