/*
 * Keeps the class list of children and its marks of deleted results, and stores the list as JSON
 * in a shared folder that is checked before it is believed. readClassList tells a missing list
 * from one out of reach, applies the trust checks to the path and again to the opened descriptor,
 * then parses leniently and collects problems. writeClassList saves through writeLinkSafe and
 * reads the file back to confirm it. moveFormerClassList takes over an old list only when a
 * teacher could have written it.
 */
#include "classlist.h"

#include "classlisttrust.h"
#include "sharedfiles/linksafefile.h"

#include <QCollator>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

bool ClassList::hasChildren() const {
    return std::any_of(classes.begin(), classes.end(),
                       [](const SchoolClass &c) { return !c.children.isEmpty(); });
}

const Child *ClassList::child(const QString &id, QString *className) const {
    for (const SchoolClass &c : classes) {
        for (const Child &child : c.children) {
            if (child.id == id) {
                if (className)
                    *className = c.name;
                return &child;
            }
        }
    }
    return nullptr;
}

bool ClassList::isDeleted(const QString &childId, qint64 atMs) const {
    // Results count as deleted when older than the list-wide mark or the child's own mark, and
    // always once the child was removed. A child with no mark of its own gets 0, so only the
    // list-wide mark and removal apply to it.
    return atMs < allDeletedBefore || atMs < deletedBefore.value(childId, 0) ||
           removed.contains(childId);
}

int ClassList::addChildren(const QString &className, const QStringList &names) {
    auto found = std::find_if(classes.begin(), classes.end(),
                              [&](const SchoolClass &c) { return c.name == className; });
    if (found == classes.end()) {
        // An unknown class name creates the class at the end of the list, and the new children go
        // into it.
        classes.append({className, {}});
        found = classes.end() - 1;
    }
    int added = 0;
    for (const QString &raw : names) {
        const QString name = raw.trimmed();
        const bool known = std::any_of(found->children.begin(), found->children.end(),
                                       [&](const Child &c) { return c.name == name; });
        // Names are trimmed, and blank names or names already in this class are skipped, so the
        // return counts only children really added. Duplicates within `names` are caught as well,
        // because each name added is in the class before the next one is checked.
        if (name.isEmpty() || known)
            continue;
        found->children.append({QUuid::createUuid().toString(QUuid::WithoutBraces), name});
        ++added;
    }
    return added;
}

void ClassList::renameChild(const QString &id, const QString &name) {
    for (SchoolClass &c : classes) {
        for (Child &child : c.children) {
            if (child.id == id)
                child.name = name.trimmed();
        }
    }
}

void ClassList::removeChild(QString id) {
    for (SchoolClass &c : classes)
        c.children.removeIf([&](const Child &child) { return child.id == id; });
    // The id stays in `removed` after the child is gone, so isDeleted treats all of its results as
    // deleted. A repeated removal adds the id only once.
    if (!removed.contains(id))
        removed.append(id);
}

void ClassList::deleteResultsOf(const QString &id, qint64 nowMs) {
    // A later call replaces the mark, so the results up to the latest call count as deleted.
    deletedBefore.insert(id, nowMs);
}

void ClassList::deleteAllResults(qint64 nowMs) {
    allDeletedBefore = nowMs;
}

QList<ShownChild> shownChildren(const SchoolClass &schoolClass) {
    QList<Child> sorted = schoolClass.children;
    QCollator collator(QLocale(QLocale::German, QLocale::Germany));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The sort uses German collation and ignores case. It is stable, so children with the same
    // name keep their list order.
    std::stable_sort(sorted.begin(), sorted.end(), [&](const Child &a, const Child &b) {
        return collator.compare(a.name, b.name) < 0;
    });
    QList<ShownChild> shown;
    QHash<QString, int> seen;
    for (const Child &child : sorted) {
        // Example: three children named Anna become Anna, Anna (2) and Anna (3). They are counted
        // by exact name, so names that differ only in case sort together but are not numbered.
        const int n = ++seen[child.name];
        shown.append(
            {n == 1 ? child.name : QStringLiteral("%1 (%2)").arg(child.name).arg(n), child});
    }
    return shown;
}

namespace {
QString timeText(qint64 ms) {
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODateWithMs);
}

qint64 timeOf(const QJsonValue &value) {
    const QDateTime t = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    // A missing or unreadable time becomes 0, which marks nothing as deleted for any time from
    // 1970 on.
    return t.isValid() ? t.toMSecsSinceEpoch() : 0;
}

QJsonObject toJson(const ClassList &list) {
    QJsonArray classes;
    for (const SchoolClass &c : list.classes) {
        QJsonArray children;
        for (const Child &child : c.children)
            children.append(QJsonObject{{QStringLiteral("id"), child.id},
                                        {QStringLiteral("name"), child.name}});
        classes.append(
            QJsonObject{{QStringLiteral("name"), c.name}, {QStringLiteral("children"), children}});
    }
    QJsonObject before;
    for (auto it = list.deletedBefore.begin(); it != list.deletedBefore.end(); ++it)
        before.insert(it.key(), timeText(it.value()));
    QJsonObject out{{QStringLiteral("format"), ClassList::format},
                    {QStringLiteral("classes"), classes},
                    {QStringLiteral("removed"), QJsonArray::fromStringList(list.removed)},
                    {QStringLiteral("deletedBefore"), before}};
    // A zero mark is left out, and parseInto reads its absence back as 0.
    if (list.allDeletedBefore > 0)
        out.insert(QStringLiteral("allDeletedBefore"), timeText(list.allDeletedBefore));
    return out;
}

bool sameList(const ClassList &a, const ClassList &b) {
    // Lists are compared through their JSON form, so two lists count as the same exactly when they
    // would be saved alike.
    return toJson(a) == toJson(b);
}

// The folder as the file system resolves it: a link to the folder counts as
// the folder it leads to.
QString folderOf(const QString &path) {
    const QFileInfo info(QFileInfo(path).absolutePath());
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.filePath() : canonical;
}

// Why the list at `path` is not to be believed; empty when it is.
QString distrust(const QString &path, const classlisttrust::Accounts &accounts) {
    const QString folder = folderOf(path);
    QString why = classlisttrust::folderProblem(folder, classlisttrust::factsOf(folder), accounts);
    if (why.isEmpty())
        why = classlisttrust::fileProblem(path, classlisttrust::factsOf(path), accounts);
    return why;
}

// The folder of the list as set, for saying which one cannot be reached.
QString setFolderOf(const QString &path) {
    return QFileInfo(path).path();
}

// Whether the list at `path`, found missing, is out of reach rather than
// absent: its folder gone (a share not mounted), unreadable, or failing.
bool outOfReach(const QString &path) {
    struct stat st {};
    // If lstat succeeds, even on a dangling link, something is there, so the list is not out of
    // reach.
    if (::lstat(QFile::encodeName(path).constData(), &st) == 0)
        return false;
    // Any error other than "no such entry", such as missing permission or an I/O error, means the
    // place cannot be looked at.
    if (errno != ENOENT)
        return true;
    const QByteArray folder = QFile::encodeName(setFolderOf(path));
    // A missing file in a folder that exists and can be listed is simply absent. Otherwise the
    // folder itself is out of reach.
    return ::stat(folder.constData(), &st) != 0 || !S_ISDIR(st.st_mode) ||
           ::access(folder.constData(), R_OK | X_OK) != 0;
}

// The bytes of a list, opened without following a link or waiting on a
// FIFO; `refusal` judges the file that was really opened.
QByteArray readBounded(const QString &path,
                       const std::function<QString(const classlisttrust::Facts &)> &refusal,
                       ClassListReading &reading) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    const auto unreadable = [&](const QString &why) {
        reading.problems << QStringLiteral("nicht lesbar: %1").arg(why);
        // Every read failure records the folder as unreachable, so the caller reports it as out of
        // reach rather than as a damaged list.
        reading.unreachable = setFolderOf(path);
        return QByteArray();
    };
    if (fd < 0)
        return unreadable(QString::fromLocal8Bit(std::strerror(errno)));
    QFile file;
    // With AutoCloseHandle, the QFile closes fd once it has taken it over. If opening fails, fd
    // was never taken over, so it is closed here.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return unreadable(file.errorString());
    }
    // The facts come from the open descriptor, so a file swapped after the path checks is judged
    // as what was actually opened.
    reading.refused = refusal(classlisttrust::factsOfOpen(fd));
    if (!reading.refused.isEmpty())
        return {};
    const QByteArray bytes = file.read(classlisttrust::maxListBytes);
    if (file.error() != QFileDevice::NoError)
        return unreadable(file.errorString());
    return bytes;
}

void parseInto(const QByteArray &bytes, ClassListReading &reading) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    // Anything other than a JSON object, including empty bytes, is reported as damaged and leaves
    // the list empty.
    if (!doc.isObject()) {
        reading.problems << QStringLiteral("beschädigt: %1").arg(error.errorString());
        return;
    }
    const QJsonObject root = doc.object();
    // A newer format is read as far as possible, but the note counts as a problem, so
    // moveFormerClassList declines such a list.
    if (root.value(QStringLiteral("format")).toInt() > ClassList::format)
        reading.problems << QStringLiteral("von einer neueren Programmversion; gelesen wird, "
                                           "was sich lesen lässt");

    ClassList &list = reading.list;
    QSet<QString> ids;
    for (const QJsonValue &classValue : root.value(QStringLiteral("classes")).toArray()) {
        const QJsonObject c = classValue.toObject();
        SchoolClass schoolClass{c.value(QStringLiteral("name")).toString().trimmed(), {}};
        if (schoolClass.name.isEmpty()) {
            reading.problems << QStringLiteral("eine Klasse ohne Namen übersprungen");
            continue;
        }
        for (const QJsonValue &childValue : c.value(QStringLiteral("children")).toArray()) {
            const QJsonObject o = childValue.toObject();
            const Child child{o.value(QStringLiteral("id")).toString(),
                              o.value(QStringLiteral("name")).toString().trimmed()};
            // Ids must be unique across the whole list, not only within a class. The first child
            // with an id is kept, and any later child repeating it is skipped.
            if (child.id.isEmpty() || child.name.isEmpty() || ids.contains(child.id)) {
                reading.problems << QStringLiteral("ein Eintrag in %1 ohne Namen oder Kennung "
                                                   "übersprungen")
                                        .arg(schoolClass.name);
                continue;
            }
            ids.insert(child.id);
            schoolClass.children.append(child);
        }
        list.classes.append(schoolClass);
    }
    for (const QJsonValue &id : root.value(QStringLiteral("removed")).toArray())
        list.removed << id.toString();
    const QJsonObject before = root.value(QStringLiteral("deletedBefore")).toObject();
    for (auto it = before.begin(); it != before.end(); ++it)
        list.deletedBefore.insert(it.key(), timeOf(it.value()));
    list.allDeletedBefore = timeOf(root.value(QStringLiteral("allDeletedBefore")));
}
} // namespace

QString unreachableClassesLine(const QString &folder) {
    return QStringLiteral("Der Ordner der Klassenliste „%1“ ist nicht erreichbar.")
        .arg(QDir::toNativeSeparators(folder));
}

ClassListReading readClassList(const QString &path) {
    ClassListReading reading;
    // A missing list is not an error: the reading stays empty with exists false. Unreachable is
    // set only when the folder cannot be seen.
    if (!classlisttrust::factsOf(path).exists) {
        if (!path.isEmpty() && outOfReach(path))
            reading.unreachable = setFolderOf(path);
        return reading;
    }
    reading.exists = true;
    const classlisttrust::Accounts accounts = classlisttrust::Accounts::system();
    // Trust is checked on the path here, and again in readBounded on what was opened, because the
    // file can change between the two.
    reading.refused = distrust(path, accounts);
    if (!reading.refused.isEmpty())
        return reading;
    const QByteArray bytes = readBounded(
        path,
        [&](const classlisttrust::Facts &opened) {
            return classlisttrust::fileProblem(path, opened, accounts);
        },
        reading);
    // The JSON is parsed only when reading succeeded, so problems hold either read failures or
    // parse notes, never both.
    if (reading.refused.isEmpty() && reading.problems.isEmpty())
        parseInto(bytes, reading);
    return reading;
}

QString writeClassList(const QString &path, const ClassList &list) {
    if (path.isEmpty())
        return QStringLiteral("Es ist kein Ordner für die Klassenliste eingestellt (Einstellung "
                              "„classes“).");
    const QString folder = folderOf(path);
    if (const QString why = classlisttrust::folderProblem(folder, classlisttrust::factsOf(folder),
                                                          classlisttrust::Accounts::system());
        !why.isEmpty())
        return why;
    // Every account of the room reads the names; every teacher of the group
    // may replace them.
    if (const QString why = writeLinkSafe(path, QJsonDocument(toJson(list)).toJson(), 0664);
        !why.isEmpty())
        return why;
    // The saved list is read back through the same checks, so a save that another reader would not
    // accept counts as failed. Any problem or difference also makes it fail.
    const ClassListReading back = readClassList(path);
    if (!back.problems.isEmpty() || !sameList(back.list, list))
        return QStringLiteral("die gespeicherte Liste lässt sich nicht wieder lesen");
    return {};
}

QString keepClassListCopy(const QString &path, const ClassList &list) {
    const QByteArray bytes = QJsonDocument(toJson(list)).toJson();
    // Read often, changed seldom: written only when it changed.
    if (QFile kept(path); kept.open(QIODevice::ReadOnly) && kept.readAll() == bytes)
        return {};
    QDir().mkpath(QFileInfo(path).path());
    return writeLinkSafe(path, bytes, 0600);
}

QString moveFormerClassList(const QString &formerPath, const QString &path) {
    const classlisttrust::Facts former = classlisttrust::factsOf(formerPath);
    // Nothing is moved when there is no old list or the new place already has one. The empty
    // result means there is nothing to report.
    if (!former.exists || classlisttrust::factsOf(path).exists)
        return {};
    // Only an account that may write the new place moves the list: a teacher,
    // never a child's account.
    const QString folder = folderOf(path);
    const classlisttrust::Facts folderFacts = classlisttrust::factsOf(folder);
    // access() checks the real user's rights, so an account that cannot write the new folder
    // leaves the old list where it is, without a message.
    if (!folderFacts.isDir || ::access(QFile::encodeName(folder).constData(), W_OK) != 0)
        return {};
    const classlisttrust::Accounts accounts = classlisttrust::Accounts::system();
    // Every account could write the old place: only a list a teacher (or
    // root) wrote is taken over, never one a child's account put there.
    const auto refusal = [&](const classlisttrust::Facts &facts) {
        // The same rule judges the path before opening and the descriptor after, so a file
        // replaced between the two is still caught. The owner must be root, the running account,
        // or a member of the new folder's group.
        if (!facts.isRegular || facts.size > classlisttrust::maxListBytes ||
            !(facts.owner == 0 || facts.owner == accounts.self ||
              accounts.isMember(facts.owner, folderFacts.group)))
            return QStringLiteral("Die alte Klassenliste %1 wurde nicht übernommen: übernommen "
                                  "wird nur eine Datei, die eine Lehrkraft geschrieben hat.")
                .arg(formerPath);
        return QString();
    };
    ClassListReading reading;
    // A link is no regular file here: lstat saw the link itself.
    if (const QString why = refusal(former); !why.isEmpty())
        return why;
    const QByteArray bytes = readBounded(formerPath, refusal, reading);
    if (reading.refused.isEmpty() && reading.problems.isEmpty())
        parseInto(bytes, reading);
    if (!reading.refused.isEmpty())
        return reading.refused;
    if (!reading.problems.isEmpty())
        return QStringLiteral("Die alte Klassenliste %1 wurde nicht übernommen: %2")
            .arg(formerPath, reading.problems.join(QStringLiteral("; ")));
    if (const QString why = writeClassList(path, reading.list); !why.isEmpty())
        return QStringLiteral("Die alte Klassenliste %1 wurde nicht nach %2 übernommen: %3")
            .arg(formerPath, path, why);
    // The old list is removed only after the new one was written and read back. If the removal
    // fails, the move has still happened, and the message says so.
    if (!QFile::remove(formerPath))
        return QStringLiteral("Klassenliste nach %1 übernommen; die alte in %2 gilt nicht mehr, "
                              "lässt sich aber nicht löschen.")
            .arg(path, formerPath);
    return QStringLiteral("Klassenliste von %1 nach %2 verschoben.").arg(formerPath, path);
}
