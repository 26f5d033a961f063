#include "levelloader.h"

#include "app/systemservices.h"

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
    m_watcher = new QFutureWatcher<LevelPictures>(this);
    QFutureWatcher<LevelPictures> *watcher = m_watcher;
    connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher] { watcher->deleteLater(); });
    connect(watcher, &QFutureWatcherBase::finished, this, [this] { finish(); });
    watcher->setFuture(QtConcurrent::run(std::move(prepare)));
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
    return start([library, seed, &spec, handed, bounds] {
        SystemRandom random(seed);
        return prepareLevel(library, random, spec, handed, bounds);
    });
}

void LevelLoader::finish() {
    m_deadline.stop();
    const LevelPictures pictures = m_watcher->result();
    m_watcher = nullptr;
    m_busy = false;
    Q_EMIT loaded(pictures);
}
