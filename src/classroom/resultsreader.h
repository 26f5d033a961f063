#pragma once

#include "classlist.h"
#include "records.h"

#include <QList>
#include <QString>
#include <QStringList>

// An answer as read back, with the computer it was given on.
struct AnswerRow {
    QString computer;
    AnswerRecord answer;
};

struct LevelEndRow {
    QString computer;
    LevelEndRecord end;
};

// Every computer's results of the class together.
struct MergedResults {
    QList<AnswerRow> answers;
    QList<LevelEndRow> levelEnds;
    // Copies that could not be read (damaged, no database, from a newer
    // program with other tables), each with the reason.
    QStringList skipped;
    int copiesRead = 0;
};

// Reads every published copy in `folder` and this account's own working
// database `ownDatabase` (the copy it published is left out, as the working
// database is newer), read-only; results the class list deletes
// are left out. A copy this account may not read is skipped quietly; a
// damaged one is named in the log and in `skipped`. With `onlyChild`, the
// results of that child alone. Safe on any thread.
MergedResults readMergedResults(const QString &folder, const QString &ownDatabase,
                                const ClassList &list, const QString &onlyChild = QString());
