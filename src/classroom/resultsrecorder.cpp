#include "resultsrecorder.h"

#include "resultsstore.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSemaphore>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// Long enough for a slow share, short enough not to keep a closing program.
constexpr int endWaitMs = 10000;

bool isReachableFolder(const QString &path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    return ::stat(name.constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           ::access(name.constData(), R_OK | X_OK) == 0;
}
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
    onWriter([store = m_store, answer] { store->add(answer); });
}

void ResultsRecorder::record(const LevelEndRecord &end) {
    onWriter([store = m_store, end] {
        store->add(end);
        store->publish();
    });
}

MergedResults ResultsRecorder::readAll() {
    return readChild(QString());
}

MergedResults ResultsRecorder::readChild(const QString &childId) {
    // The name of the working database is settled once the writer opened it.
    waitForWriter();
    return readMergedResults(m_place.folder, m_store->localPath(), classList().list, childId);
}
