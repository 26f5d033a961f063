#pragma once

#include "classlist.h"
#include "records.h"

#include <QList>
#include <QString>
#include <QStringList>

// An answer as read back, with the computer it was given on: its name, and
// where computers of different machine ids carry the same name (cloned
// from one image), the start of the id as well: "raum3 (3f2a)".
struct AnswerRow {
    QString computer;
    AnswerRecord answer;
};

struct LevelEndRow {
    QString computer;
    LevelEndRecord end;
};

// A year's rows grow the lists by the hundred thousand: moved as bytes.
Q_DECLARE_TYPEINFO(AnswerRow, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(LevelEndRow, Q_RELOCATABLE_TYPE);

// Which results a read wants; empty fields want all.
struct ResultsQuery {
    // The class the rows were recorded in.
    QString className;
    QString childId;
};

// Every computer's results of the class together.
struct MergedResults {
    QList<AnswerRow> answers;
    QList<LevelEndRow> levelEnds;
    // Copies that could not be read (damaged, no database, from a newer
    // program with other tables, hostile), one short line each with the
    // reason, or one line for many with the same reason.
    QStringList skipped;
    // Answers left out for a time no computer could have recorded them at.
    int impossibleDates = 0;
    int copiesRead = 0;
};

// Reads every published copy in `folder` and this account's own working
// database `ownDatabase` (the copy it published is left out, as the working
// database is newer), read-only; results the class list deletes are left
// out. The copies are hostile input: one that is not a regular file, is
// larger than any school year, is no SQLite database, holds anything but
// the tables of a known version or takes too long is skipped whole, named
// in `skipped` and in the log; rows dated before 2020 or after their
// copy was written are left out and counted. A copy this account may not
// read is skipped quietly. Only the rows `query` wants are read; a copy
// that names what it holds is passed over when it holds none of them.
// With `cacheFolder`, the copies are read from there, each fetched anew
// when it changed (see CopyCache). Safe on any thread.
MergedResults readMergedResults(const QString &folder, const QString &ownDatabase,
                                const ClassList &list, const ResultsQuery &query = {},
                                const QString &cacheFolder = QString());

// "3 Antworten mit unmöglichem Datum nicht gezählt"
QString impossibleDatesNote(int count);
