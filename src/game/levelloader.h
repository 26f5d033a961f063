#pragma once

#include "levelsetup.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QTimer>
#include <functional>

// Prepares a level's pictures on a worker thread, so that the windows keep
// painting while a slow folder is read. Gives up when the pictures are not
// there in time (a vanished network share); a late result is then dropped.
class LevelLoader : public QObject {
    Q_OBJECT
public:
    static constexpr int defaultTimeoutMs = 10000;

    explicit LevelLoader(int timeoutMs = defaultTimeoutMs, QObject *parent = nullptr);

    bool isBusy() const { return m_busy; }
    // Starts `prepare` on a worker thread; false while one is under way.
    bool start(std::function<LevelPictures()> prepare);
    // Starts preparing what a screen of `spec` plays. The worker owns what
    // it touches: a copy of the library and a generator of its own, seeded
    // from `seedFrom`.
    bool start(const PictureLibrary &library, RandomSource &seedFrom, const LevelSpec &spec,
               const Round &handed, const LevelSetup::Bounds &bounds);

    // The folder of the last level started, as the worker found it before
    // reading; as named when even that did not answer (a share that hangs).
    FolderOnDisk folder() const;

Q_SIGNALS:
    void loaded(const LevelPictures &pictures);
    void timedOut();

private:
    void finish();

    QFutureWatcher<LevelPictures> *m_watcher = nullptr;
    FolderOnDisk m_named;
    QFuture<FolderOnDisk> m_found;
    QTimer m_deadline;
    bool m_busy = false;
};
