#pragma once

#include "classlist.h"
#include "records.h"
#include "resultsreader.h"

// The class's results as the program uses them: the class list, the answers
// of a named child handed over as they are given, and everything recorded
// read back together. main() passes the real one, tests pass a double.
class Results {
public:
    virtual ~Results() = default;

    // The class list as it stands in the classes folder now; slow on a
    // slow share, so for a worker thread.
    virtual ClassListReading classList() = 0;
    // The last list this computer read, for a classes folder that does not
    // answer: from this account's own folder, so quick. Not read (exists
    // false) where none was kept.
    virtual ClassListReading keptClassList() = 0;
    // Writes the class list; the reason when it could not. For a worker too.
    virtual QString saveClassList(const ClassList &list) = 0;
    // The results folder when it cannot be reached now (missing,
    // unreadable); empty when it can. For a worker too.
    virtual QString unreachableResultsFolder() = 0;

    // Handed over, never waited for: the writing happens elsewhere.
    virtual void record(const AnswerRecord &answer) = 0;
    // Also brings this computer's copy in the results folder up to date.
    virtual void record(const LevelEndRecord &end) = 0;

    // Every computer's results; slow on a slow share, so for a worker thread.
    virtual MergedResults readAll() = 0;
    // The same for one child only: all a child's own screen needs.
    virtual MergedResults readChild(const QString &childId) = 0;
    // The same for the rows recorded in one class: what the teacher's
    // overview shows of it. By default picked out of readAll().
    virtual MergedResults readClass(const QString &className);
};
