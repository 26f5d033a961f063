/*
 * Carries out two command-line actions over a ResultsPlace, each ending with exit code 0 and a
 * German summary, or 1 and the reason through failed(). importClass reads names, moves a former
 * class list into place, reads the current list, stops when it cannot be read whole, ensures the
 * folder, adds the names and writes the list back. writeResultsTable reads the class list, merges
 * the published and local results, writes them as a CSV table and summarises the counts.
 */
#include "classroomcommands.h"

#include "classroom/answertable.h"
#include "classroom/classlist.h"
#include "classroom/csvtable.h"
#include "classroom/resultsplace.h"
#include "classroom/resultsreader.h"
#include "classroom/resultsstore.h"

#include <QDir>
#include <QFile>
#include <QSet>

namespace {
CommandOutcome failed(const QString &text) {
    return {1, text};
}
} // namespace

CommandOutcome importClass(const ResultsPlace &place, const QString &className,
                           const QString &file) {
    QFile names(file);
    if (!names.open(QIODevice::ReadOnly | QIODevice::Text))
        return failed(QStringLiteral("Die Namensliste %1 lässt sich nicht lesen: %2")
                          .arg(QDir::toNativeSeparators(file), names.errorString()));
    QStringList list;
    // Text mode turns CRLF into '\n', so splitting on '\n' and trimming gives clean names.
    for (const QString &line : QString::fromUtf8(names.readAll()).split(QLatin1Char('\n'))) {
        const QString name = line.trimmed();
        if (!name.isEmpty() && !name.startsWith(QLatin1Char('#')))
            list << name;
    }
    // This runs before the read, so the read finds the list at its current path; the message is
    // only logged and does not stop the import.
    if (const QString moved =
            moveFormerClassList(place.formerClassListPath(), place.classListPath());
        !moved.isEmpty())
        qCInfo(lcResults, "%s", qUtf8Printable(moved));
    ClassListReading reading = readClassList(place.classListPath());
    if (!reading.refused.isEmpty())
        return failed(reading.refused);
    // A list that cannot be read whole is never replaced by a shorter one.
    if (!reading.problems.isEmpty())
        return failed(QStringLiteral("Die Klassenliste %1 lässt sich nicht lesen (%2); sie bleibt, "
                                     "wie sie ist.")
                          .arg(QDir::toNativeSeparators(place.classListPath()),
                               reading.problems.join(QStringLiteral("; "))));
    // mkpath also succeeds when the folder is already there.
    if (place.classesFolder.isEmpty() || !QDir().mkpath(place.classesFolder))
        return failed(QStringLiteral("Den Ordner für die Klassenliste %1 gibt es nicht, und er "
                                     "lässt sich nicht anlegen.")
                          .arg(place.classesFolder));
    // Names the class already had are not counted: 10 names with 7 added report "7 Namen
    // aufgenommen, 3 schon in der Klasse".
    const int added = reading.list.addChildren(className, list);
    const QString why = writeClassList(place.classListPath(), reading.list);
    if (!why.isEmpty())
        return failed(QStringLiteral("Die Klassenliste %1 lässt sich nicht schreiben: %2")
                          .arg(QDir::toNativeSeparators(place.classListPath()), why));
    return {0, QStringLiteral("Klasse %1: %2 Namen aufgenommen, %3 schon in der Klasse.")
                   .arg(className)
                   .arg(added)
                   .arg(list.size() - added)};
}

CommandOutcome writeResultsTable(const ResultsPlace &place, const QString &file,
                                 const QString &className) {
    const ClassListReading reading = readClassList(place.classListPath());
    // Without the teachers' list nobody knows which results were deleted.
    if (!reading.refused.isEmpty())
        return failed(reading.refused);
    // The filter `{className, {}}` limits the answers to one class when a name is given.
    const MergedResults merged =
        readMergedResults(place.folder, place.localDatabase(1), reading.list, {className, {}});
    csvtable::Encoder table;
    answerTable(merged, reading.list, [&](const QStringList &row) { table.append(row); });
    const QString why = csvtable::write(file, table);
    if (!why.isEmpty())
        return failed(QStringLiteral("Die Tabelle %1 lässt sich nicht schreiben: %2")
                          .arg(QDir::toNativeSeparators(file), why));
    // Counts distinct computers: twelve answers from the same two computers give 2.
    QSet<QString> computers;
    for (const AnswerRow &row : merged.answers)
        computers.insert(row.computer);
    // Chooses the singular only for exactly 1: "1 Antwort", but "0 Antworten" and "3 Antworten".
    const auto counted = [](qsizetype n, const char *one, const char *many) {
        return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? one : many));
    };
    QString text = QStringLiteral("%1 von %2 in %3 geschrieben.")
                       .arg(counted(merged.answers.size(), "Antwort", "Antworten"),
                            counted(computers.size(), "Computer", "Computern"),
                            QDir::toNativeSeparators(file));
    // Unreadable sources and impossible dates are added to the summary, but the exit code stays 0.
    if (!merged.skipped.isEmpty())
        text += QStringLiteral(" Nicht lesbar: %1.").arg(merged.skipped.join(QStringLiteral(", ")));
    if (merged.impossibleDates > 0)
        text += QStringLiteral(" %1.").arg(impossibleDatesNote(merged.impossibleDates));
    return {0, text};
}
