#include "resultsstore.h"

#include "classlist.h"
#include "library/filesystems.h"
#include "library/leftovers.h"
#include "resultsdatabase.h"
#include "sharedfiles/linksafefile.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcResults, "tintenfunkel.results")

namespace {
// More copies of the program at once by one account are not expected.
constexpr int maxInstances = 20;
// A copy goes to the share in pieces, never whole in memory.
constexpr qint64 copyChunkBytes = 1 << 20;

const QString machineKey = QStringLiteral("machine");
// The results folder as it was when the last copy reached it, if it lay on
// a network file system then.
const QString networkFolderKey = QStringLiteral("network_folder");

// Where a copy is made before its bytes go to the share.
const QString localCopyPrefix = QStringLiteral(".Kopie-");

QString infoOf(ResultsDatabase &db, const QString &key) {
    QSqlQuery q(db.db());
    q.prepare(QStringLiteral("SELECT value FROM info WHERE key = ?"));
    q.addBindValue(key);
    return q.exec() && q.next() ? q.value(0).toString() : QString();
}

void setInfoOf(ResultsDatabase &db, const QString &key, const QString &value) {
    QSqlQuery q(db.db());
    q.prepare(QStringLiteral("INSERT OR REPLACE INTO info(key, value) VALUES (?, ?)"));
    q.addBindValue(key);
    q.addBindValue(value);
    q.exec();
}

// Moves a database file and whatever SQLite keeps beside it.
bool moveDatabase(const QString &from, const QString &to) {
    if (!QFile::rename(from, to))
        return false;
    for (const char *beside : {"-wal", "-shm", "-journal"}) {
        const QString suffix = QString::fromLatin1(beside);
        if (QFile::exists(from + suffix))
            QFile::rename(from + suffix, to + suffix);
    }
    return true;
}

// Removes what `ours` names in `folder` and was last changed before
// `before`: regular files of this account only, never through a link.
void removeOwnStale(const QString &folder, const QRegularExpression &ours,
                    const QDateTime &before) {
    const QDir dir(folder);
    const QStringList names =
        dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        if (!ours.match(name).hasMatch())
            continue;
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != ::getuid() || qint64(st.st_mtime) >= before.toSecsSinceEpoch())
            continue;
        if (::unlink(path.constData()) == 0)
            qCInfo(lcResults, "Liegengebliebene Zwischendatei entfernt: %s", path.constData());
    }
}

// Deletes its file when it goes, with the journal SQLite may leave beside it.
class RemovedAtEnd {
public:
    explicit RemovedAtEnd(QString path)
        : m_path(std::move(path)) {}
    ~RemovedAtEnd() {
        QFile::remove(m_path);
        QFile::remove(m_path + QStringLiteral("-journal"));
    }
    RemovedAtEnd(const RemovedAtEnd &) = delete;
    RemovedAtEnd &operator=(const RemovedAtEnd &) = delete;

private:
    const QString m_path;
};

// An empty file that only this account may read, made anew: SQLite's
// VACUUM INTO fills it.
QString makePrivateFile(const QString &path) {
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return QStringLiteral("%1: %2").arg(path, qt_error_string(errno));
    ::close(fd);
    return {};
}

// `from`'s bytes as the whole of `to`.
QString copyBytes(const QString &from, LinkSafeFile &to) {
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return in.errorString();
    if (!to.open(QIODevice::WriteOnly))
        return to.errorString();
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(copyChunkBytes);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            return in.errorString();
        if (to.write(chunk) != chunk.size())
            return to.errorString();
    }
    return to.commit() ? QString() : to.errorString();
}
} // namespace

ResultsStore::ResultsStore(ResultsPlace place, NetworkProbe onNetwork)
    : m_place(std::move(place))
    , m_onNetwork(std::move(onNetwork)) {}

ResultsStore::~ResultsStore() = default;

ResultsStore::NetworkProbe ResultsStore::defaultProbe() {
    return [](const QString &folder) { return filesystems::isOnNetwork(folder); };
}

QString ResultsStore::localPath() const {
    return m_place.localDatabase(m_instance);
}

QString ResultsStore::localPathForReaders() const {
    return m_db && !m_exclusive ? localPath() : QString();
}

QString ResultsStore::publishedName() const {
    return m_place.publishedName(m_copyId);
}

bool ResultsStore::open() {
    if (!QDir().mkpath(m_place.localFolder)) {
        qCWarning(lcResults,
                  "Ergebnisse werden nicht gespeichert: der Ordner %s lässt sich nicht "
                  "anlegen",
                  qUtf8Printable(m_place.localFolder));
        return false;
    }
    QFile::setPermissions(m_place.localFolder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    m_exclusive = m_onNetwork(m_place.localFolder);
    for (int instance = 1; instance <= maxInstances; ++instance) {
        auto lock =
            std::make_unique<QLockFile>(m_place.localDatabase(instance) + QStringLiteral(".lock"));
        if (!lock->tryLock(0))
            continue;
        std::unique_ptr<ResultsDatabase> db = openOwn(instance);
        if (!db)
            continue;
        m_instance = instance;
        m_copyId = db->copyId();
        m_lock = std::move(lock);
        m_db = std::move(db);
        for (const auto &[key, value] : {std::pair{QStringLiteral("computer"), m_place.computer},
                                         std::pair{QStringLiteral("account"), m_place.account}})
            setInfoOf(*m_db, key, value);
        if (m_exclusive)
            qCInfo(lcResults,
                   "Die Ergebnis-Datenbank %s liegt auf einem Netzlaufwerk: sie wird mit "
                   "einfachem Journal und für dieses Programm allein gesperrt geöffnet, denn "
                   "Sperren über das Netz sind nicht verlässlich",
                   qUtf8Printable(localPath()));
        return true;
    }
    qCWarning(lcResults, "Ergebnisse werden nicht gespeichert: keine Datenbank in %s nutzbar",
              qUtf8Printable(m_place.localFolder));
    return false;
}

bool ResultsStore::openBeside(int instance) {
    m_db = openOwn(instance);
    m_instance = m_db ? instance : 0;
    return m_db != nullptr;
}

std::unique_ptr<ResultsDatabase> ResultsStore::openOwn(int instance) {
    const QString path = m_place.localDatabase(instance);
    const ResultsDatabase::Journal journal = m_exclusive
                                                 ? ResultsDatabase::Journal::ExclusiveRollback
                                                 : ResultsDatabase::Journal::WriteAhead;
    auto db = std::make_unique<ResultsDatabase>(path, ResultsDatabase::Mode::Write, journal);
    if (db->problem().isEmpty()) {
        const QString machine = infoOf(*db, machineKey);
        // A computer made from the same disk image as another brings that
        // one's database along: published under the same id, each copy
        // would replace the other's. It stays here, never published again.
        if (!machine.isEmpty() && !m_place.machineId.isEmpty() && machine != m_place.machineId) {
            const QString aside = m_place.asideDatabase(instance, machine, db->copyId());
            db.reset();
            if (!moveDatabase(path, aside)) {
                qCWarning(lcResults,
                          "Ergebnis-Datenbank %s übersprungen: sie stammt von einem anderen "
                          "Computer und lässt sich nicht beiseitelegen",
                          qUtf8Printable(path));
                return nullptr;
            }
            qCWarning(lcResults,
                      "Die Ergebnis-Datenbank %s stammt von einem anderen Computer (%s) und "
                      "liegt nun als %s beiseite; dieser Computer beginnt eine eigene",
                      qUtf8Printable(path), qUtf8Printable(machine), qUtf8Printable(aside));
            db = std::make_unique<ResultsDatabase>(path, ResultsDatabase::Mode::Write, journal);
        }
    }
    if (!db->problem().isEmpty()) {
        qCWarning(lcResults, "Ergebnis-Datenbank %s übersprungen: %s", qUtf8Printable(path),
                  qUtf8Printable(db->problem()));
        return nullptr;
    }
    // A database from before machines were told apart is this one's.
    if (!m_place.machineId.isEmpty() && infoOf(*db, machineKey).isEmpty())
        setInfoOf(*db, machineKey, m_place.machineId);
    return db;
}

bool ResultsStore::insert(const char *what, const Answerer &who, const QString &sql,
                          std::initializer_list<QVariant> values) {
    if (!m_db)
        return false;
    QSqlDatabase &db = m_db->db();
    QSqlQuery q(db);
    // Said once by the caller, not for every row while a share is away.
    const auto failed = [&](const QString &why) {
        m_writeFailure = QStringLiteral("%1 nicht gespeichert: %2").arg(QString::fromLatin1(what), why);
        db.rollback();
        return false;
    };
    if (!db.transaction())
        return failed(db.lastError().text());
    q.prepare(sql);
    for (const QVariant &v : values) {
        // Nothing placed (checked at once, or given up before a letter) is an
        // empty text, not a missing one: SQL would take a null string for NULL.
        const bool nullText = v.typeId() == QMetaType::QString && v.toString().isNull();
        q.addBindValue(nullText ? QVariant(QStringLiteral("")) : v);
    }
    if (!q.exec())
        return failed(q.lastError().text());
    // What a reader looks at first to pass over a copy without the class.
    q.prepare(QStringLiteral("INSERT OR IGNORE INTO holdings(class, child) VALUES (?, ?)"));
    q.addBindValue(who.className);
    q.addBindValue(who.childId);
    if (!q.exec())
        return failed(q.lastError().text());
    if (!db.commit())
        return failed(db.lastError().text());
    return true;
}

bool ResultsStore::add(const AnswerRecord &a) {
    return insert(
        "Antwort", a.who,
        QStringLiteral("INSERT INTO answers(child, class, at, language, kind, level, word, "
                       "placed, right, seconds, hint, gave_up) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {a.who.childId, a.who.className, a.atMs, a.where.language, int(a.where.kind), a.where.level,
         a.word, a.placed, a.right, a.seconds, a.hint, a.gaveUp});
}

bool ResultsStore::add(const LevelEndRecord &e) {
    return insert(
        "Levelende", e.who,
        QStringLiteral("INSERT INTO level_ends(child, class, at, language, kind, level, "
                       "complete, seconds, lives_left) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {e.who.childId, e.who.className, e.atMs, e.where.language, int(e.where.kind), e.where.level,
         e.complete, e.seconds, e.livesLeft});
}

bool ResultsStore::record(Record record) {
    // Without a database (its failure was logged) there is nothing to wait for.
    if (!m_db)
        return false;
    m_pending.push_back(std::move(record));
    return writePending();
}

bool ResultsStore::writePending() {
    if (!m_db || m_pending.empty())
        return m_pending.empty();
    const bool wasFailing = m_writeFailing;
    while (!m_pending.empty()) {
        const bool written =
            std::visit([this](const auto &record) { return add(record); }, m_pending.front());
        if (!written) {
            // One line when writing stops, one when it goes on: a retry every
            // few seconds would bury the log.
            if (!wasFailing)
                qCWarning(lcResults, "%s; es wird bis zum Gelingen erneut versucht",
                          qUtf8Printable(m_writeFailure));
            m_writeFailing = true;
            return false;
        }
        m_pending.pop_front();
    }
    if (wasFailing)
        qCInfo(lcResults, "Zurückgehaltene Ergebnisse jetzt gespeichert");
    m_writeFailing = false;
    return true;
}

bool ResultsStore::publish() {
    if (!m_db)
        return false;
    writePending();
    const ClassListReading deletions = readClassList(m_place.classListPath());
    // Only the teachers' list deletes anything.
    // A copy that would still hold deleted results is not published.
    if (deletions.exists && deletions.refused.isEmpty() && !purge(deletions.list))
        return false;
    const QDir folder(m_place.folder);
    if (!folder.exists()) {
        noteFolderState(false, QStringLiteral("den Ordner gibt es nicht"));
        return false;
    }
    const bool onNetwork = m_onNetwork(m_place.folder);
    if (const QString refusal = folderRefusal(m_place.folder, onNetwork); !refusal.isEmpty()) {
        noteFolderState(false, refusal);
        return false;
    }
    if (!writeCopy(folder.filePath(publishedName())))
        return false;
    const QString networkFolder = onNetwork ? m_place.folder : QString();
    if (infoOf(*m_db, networkFolderKey) != networkFolder)
        setInfoOf(*m_db, networkFolderKey, networkFolder);
    return true;
}

QString ResultsStore::folderRefusal(const QString &folder, bool onNetwork) {
    // A share that is not mounted leaves its mount point: an empty folder
    // on the local disk, which would take the copy without a word and show
    // it to nobody.
    if (onNetwork || infoOf(*m_db, networkFolderKey) != folder ||
        !QDir(folder)
             .entryList({QStringLiteral("*.sqlite")}, QDir::Files | QDir::System | QDir::Hidden)
             .isEmpty())
        return {};
    return QStringLiteral("der Ordner ist leer und liegt nicht mehr auf dem Server – vermutlich "
                          "ist die Freigabe nicht eingebunden");
}

bool ResultsStore::writeCopy(const QString &target) {
    // Made on this computer's disk, so that SQLite's locks and journals
    // never meet the share; then its bytes are written beside the old copy
    // under a private name and renamed over it: a power cut leaves the old
    // copy whole. The teachers' group reads it, no other account.
    const QString local =
        QDir(m_place.localFolder)
            .filePath(localCopyPrefix + QUuid::createUuid().toString(QUuid::Id128) +
                      QStringLiteral(".sqlite"));
    QString why = makePrivateFile(local);
    const RemovedAtEnd removed(local);
    if (why.isEmpty()) {
        QSqlQuery vacuum(m_db->db());
        vacuum.prepare(QStringLiteral("VACUUM INTO ?"));
        vacuum.addBindValue(local);
        if (!vacuum.exec())
            why = vacuum.lastError().text();
    }
    if (why.isEmpty()) {
        LinkSafeFile copy(target, 0640);
        why = copyBytes(local, copy);
    }
    noteFolderState(why.isEmpty(), why);
    return why.isEmpty();
}

void ResultsStore::removeLeftovers(const QDateTime &now) {
    const QDateTime before = now.addSecs(-std::chrono::seconds(leftovers::staleAfter).count());
    // Named as LinkSafeFile names them beside a copy, with the journal an
    // older version's SQLite left there.
    static const QRegularExpression shared(
        QStringLiteral("^\\..+\\.sqlite\\.[0-9a-f]{32}\\.part(-journal)?$"));
    static const QRegularExpression local(QStringLiteral("^%1[0-9a-f]{32}\\.sqlite(-journal)?$")
                                              .arg(QRegularExpression::escape(localCopyPrefix)));
    removeOwnStale(m_place.folder, shared, before);
    removeOwnStale(m_place.localFolder, local, before);
}

bool ResultsStore::purge(const ClassList &list) {
    if (!m_db)
        return false;
    QSqlDatabase &db = m_db->db();
    const qint64 notYet = QDateTime::currentMSecsSinceEpoch() + 24 * 3600 * 1000;
    QString failed;
    const auto run = [&](QSqlQuery &q, std::initializer_list<QVariant> values) {
        for (const QVariant &v : values)
            q.addBindValue(v);
        if (failed.isEmpty() && !q.exec())
            failed = q.lastError().text();
    };
    if (!db.transaction())
        failed = db.lastError().text();
    for (const char *table : {"answers", "level_ends"}) {
        const QString t = QString::fromLatin1(table);
        QSqlQuery q(db);
        // A row dated after tomorrow cannot be real (a clock set wrong, or
        // a row made to outlive the mark): a mark deletes it too.
        if (list.allDeletedBefore > 0) {
            q.prepare(QStringLiteral("DELETE FROM %1 WHERE at < ? OR at > ?").arg(t));
            run(q, {list.allDeletedBefore, notYet});
        }
        for (const QString &id : list.removed) {
            q.prepare(QStringLiteral("DELETE FROM %1 WHERE child = ?").arg(t));
            run(q, {id});
        }
        for (auto it = list.deletedBefore.begin(); it != list.deletedBefore.end(); ++it) {
            q.prepare(
                QStringLiteral("DELETE FROM %1 WHERE child = ? AND (at < ? OR at > ?)").arg(t));
            run(q, {it.key(), it.value(), notYet});
        }
    }
    if (failed.isEmpty() && !db.commit())
        failed = db.lastError().text();
    if (failed.isEmpty())
        return true;
    db.rollback();
    qCWarning(lcResults,
              "Gelöschte Ergebnisse nicht entfernt (%s); die veröffentlichte Kopie bleibt, wie "
              "sie ist",
              qUtf8Printable(failed));
    return false;
}

void ResultsStore::noteFolderState(bool reachable, const QString &why) {
    // One line when the folder stops taking the copy, one when it takes it
    // again: a class plays on meanwhile, and the log stays readable.
    if (reachable == !m_folderFailing)
        return;
    m_folderFailing = !reachable;
    if (reachable)
        qCInfo(lcResults, "Ergebnisse wieder in %s veröffentlicht", qUtf8Printable(m_place.folder));
    else
        qCWarning(lcResults,
                  "Ergebnisse vorerst nur auf diesem Computer, nicht in %s (%s); sie werden "
                  "nachgereicht",
                  qUtf8Printable(m_place.folder), qUtf8Printable(why));
}
