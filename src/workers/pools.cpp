#include "pools.h"

#include <QThreadPool>

#include <array>
#include <climits>

namespace pools {

namespace {
struct Named {
    const char *name;
    int threads;
};

// In the order of Index; the numbers are explained in the header. Names
// stay within the 15 characters Linux keeps of a thread's name.
enum Index { LevelSetup, PictureDecoding, ResultsReading, ResultsParts, Photos, Keys, StartUp };
constexpr Named named[] = {{"level setup", 4},   {"decoding", 2}, {"results reading", 2},
                           {"results parts", 4}, {"photos", 2},   {"keys", 1},
                           {"start-up", 2}};
constexpr std::size_t count = std::size(named);

using Pools = std::array<QThreadPool *, count>;

// All made at once, on whichever thread asks first; never deleted.
const Pools &all() {
    static const Pools made = [] {
        Pools pools{};
        for (std::size_t i = 0; i < count; ++i) {
            pools[i] = new QThreadPool;
            pools[i]->setObjectName(QString::fromLatin1(named[i].name));
            pools[i]->setMaxThreadCount(named[i].threads);
        }
        return pools;
    }();
    return made;
}
} // namespace

QThreadPool *levelSetup() {
    return all()[LevelSetup];
}

QThreadPool *pictureDecoding() {
    return all()[PictureDecoding];
}

QThreadPool *resultsReading() {
    return all()[ResultsReading];
}

QThreadPool *resultsParts() {
    return all()[ResultsParts];
}

QThreadPool *photos() {
    return all()[Photos];
}

QThreadPool *keys() {
    return all()[Keys];
}

QThreadPool *startUp() {
    return all()[StartUp];
}

bool waitForAll(QDeadlineTimer deadline) {
    bool done = true;
    for (QThreadPool *pool : all()) {
        const qint64 left = deadline.remainingTime();
        done = pool->waitForDone(left < 0 ? -1 : int(qMin<qint64>(left, INT_MAX))) && done;
    }
    return done;
}

} // namespace pools
