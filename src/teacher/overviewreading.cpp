#include "overviewreading.h"

#include "classroom/results.h"

#include <QDir>

QString unreachableResultsLine(const QString &folder) {
    return QStringLiteral("Der Ergebnisordner „%1“ ist nicht erreichbar.")
        .arg(QDir::toNativeSeparators(folder));
}

OverviewReading readOverview(Results &results, qint64 startedMs) {
    OverviewReading reading;
    reading.startedMs = startedMs;
    const ClassListReading list = results.classList();
    reading.listProblems = list.problems;
    reading.listRefused = list.refused;
    reading.listUnreachable = list.unreachable;
    reading.resultsUnreachable = results.unreachableResultsFolder();
    const MergedResults merged = results.readAll();
    reading.skipped = merged.skipped;
    reading.impossibleDates = merged.impossibleDates;
    for (const SchoolClass &schoolClass : list.list.classes)
        reading.classes.append(
            {schoolClass, std::make_shared<const ClassOverview>(merged, schoolClass)});
    return reading;
}
