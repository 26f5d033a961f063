#pragma once

#include "classroom/classoverview.h"

#include <QDateTime>

#include <memory>

class Results;

// Everything the class overview shows, read and sorted out in one go on a
// worker thread, then handed to the window whole.
struct OverviewReading {
    struct Class {
        SchoolClass schoolClass;
        std::shared_ptr<const ClassOverview> overview;
    };
    QList<Class> classes;
    // Every class of the class list, read or not, in its order.
    QStringList classNames;
    // What was wrong with the class list file.
    QStringList listProblems;
    // Why the class list is not believed, and what to change.
    QString listRefused;
    // The folders that could not be reached, empty when they could; the
    // classes shown are then the last list this computer read, if any.
    QString listUnreachable;
    QString resultsUnreachable;
    // Copies of the results folder that could not be read, with the reason.
    QStringList skipped;
    // Answers left out for an impossible date.
    int impossibleDates = 0;
    // When the read began (ms since the epoch): what the window shows is
    // at least this recent.
    qint64 startedMs = 0;
};

// The line that says the results folder could not be reached, with its
// name as the teacher sees it.
QString unreachableResultsLine(const QString &folder);

// Slow on a share: for a worker thread. `startedMs` is passed in, since
// the clock belongs to the window's thread. Every class of the list.
OverviewReading readOverview(Results &results, qint64 startedMs);
// The same for class `shownClass` alone (the list's first where it has no
// such class): a school's folder holds every class's results, and a class
// is read only as far as it is shown.
OverviewReading readClassOverview(Results &results, qint64 startedMs, const QString &shownClass);
