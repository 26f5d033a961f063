#include "resultsrecorder.h"

#include "resultsstore.h"

#include <QDateTime>
#include <QDir>
#include <QSemaphore>
#include <QTimer>

#include <condition_variable>
#include <mutex>
#include <optional>

namespace {
// Long enough for a last publish to a share that answers, short enough
// that a closing program does not seem to hang.
constexpr std::chrono::milliseconds endWait{2000};
} // namespace

struct ResultsRecorder::OwnDatabase {
    // Once the writer has opened the working database: its path for
    // readers, empty when there is none to read.
    void settle(const QString &readablePath) {
        {
            const std::lock_guard lock(mutex);
            path = readablePath;
            settled = true;
        }
        known.notify_all();
    }
    // The path once settled; nothing when `deadline` came first.
    std::optional<QString> await(QDeadlineTimer deadline) {
        std::unique_lock lock(mutex);
        if (!known.wait_for(lock, std::chrono::milliseconds(deadline.remainingTime()),
                            [this] { return settled; }))
            return std::nullopt;
        return path;
    }

    std::mutex mutex;
    std::condition_variable known;
    bool settled = false;
    QString path;
};

ResultsRecorder::ResultsRecorder(ResultsPlace place)
    : m_place(std::move(place))
    , m_thread(std::make_unique<QThread>())
    , m_store(std::make_shared<ResultsStore>(m_place))
    , m_own(std::make_shared<OwnDatabase>()) {
    m_thread->setObjectName(QStringLiteral("results"));
    m_writer = new QObject;
    m_writer->moveToThread(m_thread.get());
    QObject::connect(m_thread.get(), &QThread::finished, m_writer, &QObject::deleteLater);
    m_thread->start(QThread::LowPriority);
    onWriter([store = m_store, own = m_own, place = m_place, writer = m_writer] {
        // First, so that a read never waits for a share.
        own->settle(store->open() ? store->localPathForReaders() : QString());
        auto *retry = new QTimer(writer);
        QObject::connect(retry, &QTimer::timeout, retry, [store] {
            if (store->hasPending())
                store->writePending();
        });
        retry->start(retryEvery);
        if (const QString moved =
                moveFormerClassList(place.formerClassListPath(), place.classListPath());
            !moved.isEmpty())
            qCInfo(lcResults, "%s", qUtf8Printable(moved));
        store->removeLeftovers(QDateTime::currentDateTime());
        store->publish();
    });
}

ResultsRecorder::~ResultsRecorder() {
    finish(QDeadlineTimer(endWait));
}

void ResultsRecorder::finish(QDeadlineTimer deadline) {
    if (m_finished.exchange(true))
        return;
    // The last job holds the store last: the database is closed on the
    // thread that opened it.
    onWriter([store = m_store] {
        store->publish();
        QThread::currentThread()->quit();
    });
    m_store.reset();
    if (!m_thread->wait(deadline)) {
        // A share that hangs keeps the writer; the program ends without it,
        // and the next start publishes what is missing.
        qCWarning(lcResults, "Ergebnisse beim Beenden nicht mehr veröffentlicht; das geschieht "
                             "beim nächsten Start");
        (void)m_thread.release();
    }
}

template <class Job> void ResultsRecorder::onWriter(Job job) {
    QMetaObject::invokeMethod(m_writer, std::move(job), Qt::QueuedConnection);
}

bool ResultsRecorder::waitForWriter(QDeadlineTimer deadline) {
    if (m_finished)
        return true;
    // Shared: the job may run after a wait that gave up.
    const auto done = std::make_shared<QSemaphore>();
    onWriter([done] { done->release(); });
    return done->tryAcquire(1, int(deadline.remainingTime()));
}

ClassListReading ResultsRecorder::classList() {
    return readClassList(m_place.classListPath());
}

QString ResultsRecorder::saveClassList(const ClassList &list) {
    // The teacher's first list makes its folder beside the library.
    if (!m_place.classesFolder.isEmpty())
        QDir().mkpath(m_place.classesFolder);
    return writeClassList(m_place.classListPath(), list);
}

void ResultsRecorder::record(const AnswerRecord &answer) {
    if (m_finished) {
        qCWarning(lcResults, "Antwort nach dem Beenden nicht mehr gespeichert");
        return;
    }
    onWriter([store = m_store, answer] { store->record(answer); });
}

void ResultsRecorder::record(const LevelEndRecord &end) {
    if (m_finished) {
        qCWarning(lcResults, "Levelende nach dem Beenden nicht mehr gespeichert");
        return;
    }
    onWriter([store = m_store, end] {
        store->record(end);
        store->publish();
    });
}

MergedResults ResultsRecorder::readAll() {
    return readChild(QString());
}

MergedResults ResultsRecorder::readChild(const QString &childId) {
    // Copies, not members: the recorder may be gone before this read ends.
    const std::shared_ptr<OwnDatabase> own = m_own;
    const QString folder = m_place.folder;
    const QString classListPath = m_place.classListPath();
    const std::optional<QString> ownPath = own->await(QDeadlineTimer(openWait));
    MergedResults merged = readMergedResults(folder, ownPath.value_or(QString()),
                                             readClassList(classListPath).list, childId);
    if (!ownPath)
        merged.skipped.prepend(QStringLiteral("Ergebnisse dieses Computers (noch nicht bereit)"));
    return merged;
}
