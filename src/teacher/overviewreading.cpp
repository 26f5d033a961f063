/*
 * Reads the class list and the merged results once, for every class or for one, and packs them
 * with the list's problems into an OverviewReading the window can take whole.
 */
#include "overviewreading.h"

#include "classroom/results.h"

#include <QDir>

QString unreachableResultsLine(const QString &folder) {
    return QStringLiteral("Der Ergebnisordner „%1“ ist nicht erreichbar.")
        .arg(QDir::toNativeSeparators(folder));
}

namespace {
// classNames always lists every class, while read keeps only the ones that are shown.
OverviewReading readClasses(Results &results, qint64 startedMs, bool oneClass,
                            const QString &shownClass) {
    OverviewReading reading;
    reading.startedMs = startedMs;
    const ClassListReading list = results.classList();
    reading.listProblems = list.problems;
    reading.listRefused = list.refused;
    reading.listUnreachable = list.unreachable;
    reading.resultsUnreachable = results.unreachableResultsFolder();
    QList<SchoolClass> read;
    for (const SchoolClass &schoolClass : list.list.classes) {
        reading.classNames << schoolClass.name;
        if (!oneClass || schoolClass.name == shownClass)
            read << schoolClass;
    }
    // An unknown class name falls back to the list's first class, so the window always has a class
    // to show when the list has any.
    if (oneClass && read.isEmpty() && !list.list.classes.isEmpty())
        read << list.list.classes.first();
    // An empty list reads every result even in one-class mode.
    const MergedResults merged =
        oneClass && !read.isEmpty() ? results.readClass(read.first().name) : results.readAll();
    reading.skipped = merged.skipped;
    reading.impossibleDates = merged.impossibleDates;
    for (const SchoolClass &schoolClass : std::as_const(read))
        reading.classes.append(
            {schoolClass, std::make_shared<const ClassOverview>(merged, schoolClass)});
    return reading;
}
} // namespace

OverviewReading readOverview(Results &results, qint64 startedMs) {
    return readClasses(results, startedMs, false, QString());
}

OverviewReading readClassOverview(Results &results, qint64 startedMs, const QString &shownClass) {
    return readClasses(results, startedMs, true, shownClass);
}
