#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// A child on the class list: a name the teacher chose (a first name or a
// nickname) and an id that stays when the name changes.
struct Child {
    QString id;
    QString name;
};

struct SchoolClass {
    QString name;
    QList<Child> children;
};

// The class list: who may play, and what was deleted. It is the authority
// for names, ids and deletions: every computer purges its own results of a
// removed child and of what a deletion mark covers, and every reader
// ignores them already.
struct ClassList {
    static constexpr int format = 1;
    // The names a class shows at most as buttons.
    static constexpr int shownChildren = 32;

    QList<SchoolClass> classes;
    // Ids of removed children: their results count as deleted.
    QStringList removed;
    // Per child id: results recorded before this moment (ms since the
    // epoch) count as deleted.
    QHash<QString, qint64> deletedBefore;
    // Results of every child recorded before this moment count as deleted
    // (a new school year).
    qint64 allDeletedBefore = 0;

    bool hasChildren() const;
    // The child with this id, with the name of its class; null when none.
    const Child *child(const QString &id, QString *className = nullptr) const;
    // A result of this child recorded at `atMs` was deleted.
    bool isDeleted(const QString &childId, qint64 atMs) const;

    // Adds the names to class `className` (made if missing); a name already
    // in the class is not added twice. The number of children added.
    int addChildren(const QString &className, const QStringList &names);
    void renameChild(const QString &id, const QString &name);
    // Off the list, and its results deleted everywhere. The id is a copy: a
    // caller may pass the id of the very child that goes.
    void removeChild(QString id);
    void deleteResultsOf(const QString &id, qint64 nowMs);
    void deleteAllResults(qint64 nowMs);
};

// The names of a class as shown, in alphabetical order, a name given twice
// told apart by a number: "Lena", "Lena (2)".
struct ShownChild {
    QString label;
    Child child;
};
QList<ShownChild> shownChildren(const SchoolClass &schoolClass);

// What was read of a class list file, and what was wrong with it.
struct ClassListReading {
    bool exists = false;
    ClassList list;
    // Why the file or parts of it could not be read; empty when all was well.
    QStringList problems;
    // Why the file is not believed at all (others could have written it),
    // with what to change; the list is then empty and must not be replaced
    // by the program.
    QString refused;
    // The list's folder as set, when the list could not be reached there
    // (the folder missing or unreadable, an I/O error); empty when it was.
    QString unreachable;
    // The list is this computer's copy of the last one it read, as the
    // folder could not be reached.
    bool fromCache = false;
};
// "Der Ordner der Klassenliste „…“ ist nicht erreichbar.", the folder as
// the teacher sees its name.
QString unreachableClassesLine(const QString &folder);

// Reads the list only where the teachers alone could have written it.
ClassListReading readClassList(const QString &path);
// Written whole or not at all, readable by every account, changeable by
// the teachers' group, and read back before it counts as written; never
// into a folder where the list would not be believed. The reason when it
// was not.
QString writeClassList(const QString &path, const ClassList &list);
// This account's own copy of a list, private to it; for the last list
// read, kept for when the classes folder cannot be reached. The reason when
// it was not written.
QString keepClassListCopy(const QString &path, const ClassList &list);
// Earlier versions kept the list in the results folder, which every
// account may write. Moves it once to `path` when this account may write
// there and a teacher wrote the old one. A line for the log, empty when
// there was nothing to do.
QString moveFormerClassList(const QString &formerPath, const QString &path);
