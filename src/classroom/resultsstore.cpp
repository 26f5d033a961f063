#include "resultsstore.h"

#include "classlist.h"
#include "resultsdatabase.h"
#include "sharedfiles/linksafefile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSqlError>
#include <QSqlQuery>

Q_LOGGING_CATEGORY(lcResults, "tintenfunkel.results")

namespace {
// More copies of the program at once by one account are not expected.
constexpr int maxInstances = 20;
} // namespace

ResultsStore::ResultsStore(ResultsPlace place)
    : m_place(std::move(place)) {}

ResultsStore::~ResultsStore() = default;

QString ResultsStore::localPath() const {
    return m_place.localDatabase(m_instance);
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
    for (int instance = 1; instance <= maxInstances; ++instance) {
        auto lock =
            std::make_unique<QLockFile>(m_place.localDatabase(instance) + QStringLiteral(".lock"));
        if (!lock->tryLock(0))
            continue;
        auto db = std::make_unique<ResultsDatabase>(m_place.localDatabase(instance),
                                                    ResultsDatabase::Mode::Write);
        if (!db->problem().isEmpty()) {
            qCWarning(lcResults, "Ergebnis-Datenbank %s übersprungen: %s",
                      qUtf8Printable(m_place.localDatabase(instance)),
                      qUtf8Printable(db->problem()));
            continue;
        }
        QSqlQuery info(db->db());
        info.prepare(QStringLiteral("INSERT OR REPLACE INTO info(key, value) VALUES (?, ?)"));
        for (const auto &[key, value] : {std::pair{QStringLiteral("computer"), m_place.computer},
                                         std::pair{QStringLiteral("account"), m_place.account}}) {
            info.addBindValue(key);
            info.addBindValue(value);
            info.exec();
        }
        m_instance = instance;
        m_copyId = db->copyId();
        m_lock = std::move(lock);
        m_db = std::move(db);
        return true;
    }
    qCWarning(lcResults, "Ergebnisse werden nicht gespeichert: keine Datenbank in %s nutzbar",
              qUtf8Printable(m_place.localFolder));
    return false;
}

bool ResultsStore::insert(const char *what, const Answerer &who, const QString &sql,
                          std::initializer_list<QVariant> values) {
    if (!m_db)
        return false;
    QSqlDatabase &db = m_db->db();
    QSqlQuery q(db);
    const auto failed = [&](const QString &why) {
        qCWarning(lcResults, "%s nicht gespeichert: %s", what, qUtf8Printable(why));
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

bool ResultsStore::publish() {
    if (!m_db)
        return false;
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
    return writeCopy(folder.filePath(publishedName()));
}

bool ResultsStore::writeCopy(const QString &target) {
    // Beside the old copy, under a private name no other computer uses, then
    // renamed over it: a power cut leaves the old copy whole. The teachers'
    // group reads it, no other account, from the moment it exists: SQLite
    // fills the empty file, never one it makes itself.
    LinkSafeFile copy(target, 0640);
    QString why;
    if (copy.open(QIODevice::WriteOnly)) {
        QSqlQuery vacuum(m_db->db());
        vacuum.prepare(QStringLiteral("VACUUM INTO ?"));
        vacuum.addBindValue(copy.temporaryPath());
        if (!vacuum.exec())
            why = vacuum.lastError().text();
        else if (!copy.commit())
            why = copy.errorString();
    } else {
        why = copy.errorString();
    }
    if (!why.isEmpty()) {
        noteFolderState(false, why);
        return false;
    }
    noteFolderState(true, QString());
    return true;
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
