#include "levelloader.h"

#include "app/systemservices.h"
#include "workers/pools.h"

#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

LevelLoader::LevelLoader(int timeoutMs, QObject *parent)
    : QObject(parent) {
    m_deadline.setSingleShot(true);
    m_deadline.setInterval(timeoutMs);
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        // The worker cannot be stopped; its watcher is let go, so whatever it
        // brings later reaches nobody.
        m_watcher->disconnect(this);
        m_watcher = nullptr;
        m_busy = false;
        Q_EMIT timedOut();
    });
}

bool LevelLoader::start(std::function<LevelPictures()> prepare) {
    if (m_busy)
        return false;
    m_busy = true;
    m_named = {};
    m_found = {};
    m_watcher = new QFutureWatcher<LevelPictures>(this);
    QFutureWatcher<LevelPictures> *watcher = m_watcher;
    connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher] { watcher->deleteLater(); });
    connect(watcher, &QFutureWatcherBase::finished, this, [this] { finish(); });
    watcher->setFuture(QtConcurrent::run(pools::levelSetup(), std::move(prepare)));
    m_deadline.start();
    return true;
}

bool LevelLoader::start(const PictureLibrary &library, RandomSource &seedFrom,
                        const LevelSpec &spec, const Round &handed,
                        const LevelSetup::Bounds &bounds) {
    if (m_busy)
        return false;
    seedFrom.randomize();
    const auto seed = quint64(seedFrom.draw() * 9007199254740992.0);
    // A round draws from the whole library.
    const QString folder =
        spec.pictureFolder.isEmpty() ? PictureLibrary::topFolder : spec.pictureFolder;
    // Looked at first, on the worker: the window thread may not wait on a
    // share, and the message when the level does not come needs it.
    auto found = std::make_shared<QPromise<FolderOnDisk>>();
    const QFuture<FolderOnDisk> future = found->future();
    if (!start([library, seed, &spec, handed, bounds, folder, found] {
            found->start();
            found->addResult(LevelSetup::look(library, folder));
            found->finish();
            SystemRandom random(seed);
            return prepareLevel(library, random, spec, handed, bounds);
        }))
        return false;
    m_named = LevelSetup::named(library, folder);
    m_found = future;
    return true;
}

FolderOnDisk LevelLoader::folder() const {
    return m_found.isResultReadyAt(0) ? m_found.resultAt(0) : m_named;
}

void LevelLoader::finish() {
    m_deadline.stop();
    const LevelPictures pictures = m_watcher->result();
    m_watcher = nullptr;
    m_busy = false;
    Q_EMIT loaded(pictures);
}
