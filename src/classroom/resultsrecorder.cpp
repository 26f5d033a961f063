#include "resultsrecorder.h"

#include "copycache.h"
#include "resultsstore.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QSemaphore>

namespace {
// Long enough for a slow share, short enough not to keep a closing program.
constexpr int endWaitMs = 10000;
} // namespace

ResultsRecorder::ResultsRecorder(ResultsPlace place)
    : m_place(std::move(place))
    , m_thread(std::make_unique<QThread>())
    , m_store(std::make_shared<ResultsStore>(m_place)) {
    m_thread->setObjectName(QStringLiteral("results"));
    m_writer = new QObject;
    m_writer->moveToThread(m_thread.get());
    QObject::connect(m_thread.get(), &QThread::finished, m_writer, &QObject::deleteLater);
    m_thread->start(QThread::LowPriority);
    onWriter([store = m_store, place = m_place] {
        if (const QString moved =
                moveFormerClassList(place.formerClassListPath(), place.classListPath());
            !moved.isEmpty())
            qCInfo(lcResults, "%s", qUtf8Printable(moved));
        if (store->open())
            store->publish();
    });
}

ResultsRecorder::~ResultsRecorder() {
    // The last job holds the store last: the database is closed on the
    // thread that opened it.
    onWriter([store = m_store] {
        store->publish();
        QThread::currentThread()->quit();
    });
    m_store.reset();
    if (!m_thread->wait(QDeadlineTimer(endWaitMs))) {
        // A share that hangs keeps the writer; the program ends without it,
        // and the next start publishes what is missing.
        qCWarning(lcResults, "Ergebnisse beim Beenden nicht mehr veröffentlicht");
        (void)m_thread.release();
    }
}

template <class Job> void ResultsRecorder::onWriter(Job job) {
    QMetaObject::invokeMethod(m_writer, std::move(job), Qt::QueuedConnection);
}

void ResultsRecorder::waitForWriter() {
    QSemaphore done;
    onWriter([&done] { done.release(); });
    done.acquire();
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
    onWriter([store = m_store, answer] { store->add(answer); });
}

void ResultsRecorder::record(const LevelEndRecord &end) {
    onWriter([store = m_store, end] {
        store->add(end);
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
    // The name of the working database is settled once the writer opened it.
    waitForWriter();
    return readMergedResults(m_place.folder, m_store->localPath(), classList().list, query,
                             cacheFolder);
}
