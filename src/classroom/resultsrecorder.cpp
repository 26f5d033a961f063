#include "resultsrecorder.h"

#include "copycache.h"
#include "resultsstore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSemaphore>
#include <QTimer>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// Long enough for a last publish to a share that answers, short enough
// that a closing program does not seem to hang.
constexpr std::chrono::milliseconds endWait{2000};

bool isReachableFolder(const QString &path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    return ::stat(name.constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           ::access(name.constData(), R_OK | X_OK) == 0;
}
} // namespace

struct ResultsRecorder::OwnDatabase {
    // Once the writer has opened the working database: its path for
    // readers, empty when there is none to read, and its instance when
    // another connection may write it too (0 if not).
    void settle(const QString &readablePath, int sharedInstance) {
        {
            const std::lock_guard lock(mutex);
            path = readablePath;
            instance = sharedInstance;
            settled = true;
        }
        known.notify_all();
    }
    int instanceNow() {
        const std::lock_guard lock(mutex);
        return instance;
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
    int instance = 0;
};

struct ResultsRecorder::Inbox {
    void put(ResultsStore::Record record) {
        const std::lock_guard lock(mutex);
        records.push_back(std::move(record));
    }
    std::vector<ResultsStore::Record> takeAll() {
        const std::lock_guard lock(mutex);
        return std::exchange(records, {});
    }

    // On the writer: what was handed over, in its order, into the store.
    void into(ResultsStore &store) {
        for (ResultsStore::Record &record : takeAll())
            store.record(std::move(record));
    }

    std::mutex mutex;
    std::vector<ResultsStore::Record> records;
};

ResultsRecorder::ResultsRecorder(ResultsPlace place, ResultsStore::NetworkProbe onNetwork)
    : m_place(std::move(place))
    , m_thread(std::make_unique<QThread>())
    , m_store(std::make_shared<ResultsStore>(m_place, std::move(onNetwork)))
    , m_own(std::make_shared<OwnDatabase>())
    , m_inbox(std::make_shared<Inbox>()) {
    m_thread->setObjectName(QStringLiteral("results"));
    m_writer = new QObject;
    m_writer->moveToThread(m_thread.get());
    QObject::connect(m_thread.get(), &QThread::finished, m_writer, &QObject::deleteLater);
    m_thread->start(QThread::LowPriority);
    onWriter([store = m_store, own = m_own, place = m_place, writer = m_writer] {
        // First, so that a read never waits for a share.
        if (store->open()) {
            const QString readable = store->localPathForReaders();
            own->settle(readable, readable.isEmpty() ? 0 : store->instance());
        } else {
            own->settle(QString(), 0);
        }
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
    onWriter([store = m_store, inbox = m_inbox] {
        inbox->into(*store);
        store->publish();
        QThread::currentThread()->quit();
    });
    m_store.reset();
    if (m_thread->wait(deadline))
        return;
    // A share that hangs keeps the writer; the program ends without it,
    // and the next start publishes what is missing.
    qCWarning(lcResults, "Ergebnisse beim Beenden nicht mehr veröffentlicht; das geschieht "
                         "beim nächsten Start");
    // A thread blocked in the share cannot be destroyed: it is kept, known,
    // until the process ends.
    static auto *const abandoned = new std::vector<std::unique_ptr<QThread>>;
    abandoned->push_back(std::move(m_thread));
    saveBeside(m_inbox->takeAll());
}

void ResultsRecorder::saveBeside(std::vector<ResultsStore::Record> records) {
    if (records.empty())
        return;
    ResultsStore beside(m_place);
    const int instance = m_own->instanceNow();
    bool saved = instance > 0 && beside.openBeside(instance);
    for (ResultsStore::Record &record : records)
        saved = saved && beside.record(std::move(record));
    if (saved)
        qCInfo(lcResults, "%d Ergebnisse beim Beenden ohne den Schreiber gespeichert",
               int(records.size()));
    else
        qCWarning(lcResults,
                  "%d Ergebnisse beim Beenden verloren: die Ergebnis-Datenbank war "
                  "nicht zu erreichen",
                  int(records.size()));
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

QString ResultsRecorder::classListCopyPath() const {
    return QDir(m_place.localFolder).filePath(QStringLiteral("Klassenliste.json"));
}

void ResultsRecorder::keepCopy(const ClassList &list) {
    const QMutexLocker lock(&m_copyMutex);
    if (const QString why = keepClassListCopy(classListCopyPath(), list); !why.isEmpty())
        qCWarning(lcResults,
                  "Die Klassenliste wurde nicht für eine Zeit ohne Ordner "
                  "aufgehoben: %s",
                  qUtf8Printable(why));
}

ClassListReading ResultsRecorder::classList() {
    ClassListReading reading = readClassList(m_place.classListPath());
    if (reading.unreachable.isEmpty()) {
        if (reading.exists && reading.refused.isEmpty() && reading.problems.isEmpty())
            keepCopy(reading.list);
        else if (!reading.exists) {
            // A list the teachers removed is not shown in an outage either.
            const QMutexLocker lock(&m_copyMutex);
            QFile::remove(classListCopyPath());
        }
        return reading;
    }
    if (ClassListReading kept = keptClassList(); kept.exists) {
        kept.unreachable = reading.unreachable;
        return kept;
    }
    // The folder beside the library appears with the teacher's first list:
    // until then there is none, and nothing is out of reach.
    const QFileInfo folder(m_place.classesFolder);
    if (!folder.exists() && folder.dir().exists())
        return {};
    return reading;
}

ClassListReading ResultsRecorder::keptClassList() {
    const QMutexLocker lock(&m_copyMutex);
    ClassListReading kept = readClassList(classListCopyPath());
    if (!kept.exists || !kept.refused.isEmpty() || !kept.problems.isEmpty())
        return {};
    kept.fromCache = true;
    kept.unreachable = m_place.classesFolder;
    return kept;
}

QString ResultsRecorder::saveClassList(const ClassList &list) {
    // The teacher's first list makes its folder beside the library.
    if (!m_place.classesFolder.isEmpty())
        QDir().mkpath(m_place.classesFolder);
    const QString why = writeClassList(m_place.classListPath(), list);
    if (why.isEmpty())
        keepCopy(list);
    return why;
}

QString ResultsRecorder::unreachableResultsFolder() {
    return isReachableFolder(m_place.folder) ? QString() : m_place.folder;
}

void ResultsRecorder::record(const AnswerRecord &answer) {
    hand(answer, false);
}

void ResultsRecorder::record(const LevelEndRecord &end) {
    hand(end, true);
}

void ResultsRecorder::hand(ResultsStore::Record record, bool publish) {
    if (m_finished) {
        qCWarning(lcResults, "Ergebnis nach dem Beenden nicht mehr gespeichert");
        return;
    }
    // Kept here until the writer takes it: a writer held up by a share
    // leaves it to be saved at the end.
    m_inbox->put(std::move(record));
    onWriter([store = m_store, inbox = m_inbox, publish] {
        inbox->into(*store);
        if (publish)
            store->publish();
    });
}

MergedResults ResultsRecorder::readAll() {
    return read({}, CopyCache::defaultFolder());
}

MergedResults ResultsRecorder::readChild(const QString &childId) {
    // A child's few rows, read in place: the whole school's copies kept in
    // every child's account would cost more than they save.
    return read({QString(), childId}, QString());
}

MergedResults ResultsRecorder::readClass(const QString &className) {
    return read({className, QString()}, CopyCache::defaultFolder());
}

MergedResults ResultsRecorder::read(const ResultsQuery &query, const QString &cacheFolder) {
    // Copies, not members: the recorder may be gone before this read ends.
    const std::shared_ptr<OwnDatabase> own = m_own;
    const QString folder = m_place.folder;
    const QString classListPath = m_place.classListPath();
    const std::optional<QString> ownPath = own->await(QDeadlineTimer(openWait));
    MergedResults merged = readMergedResults(folder, ownPath.value_or(QString()),
                                             readClassList(classListPath).list, query, cacheFolder);
    if (!ownPath)
        merged.skipped.prepend(QStringLiteral("Ergebnisse dieses Computers (noch nicht bereit)"));
    return merged;
}
