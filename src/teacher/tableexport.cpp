/*
 * Offers the two exports of a teacher's table: a CSV file at a path chosen through the Dialogs
 * service and written by csvtable::write, and an A4 printout laid out by tableprintout. A failure
 * of either is shown as a warning; cancelling a dialog does nothing.
 */
#include "tableexport.h"

#include "app/services.h"
#include "classroom/csvtable.h"
#include "tableprintout.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QStandardPaths>

namespace tableexport {

void saveAsCsv(Services &services, const QString &fileName, const QList<QStringList> &table) {
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Without a documents folder, the suggested path starts in the home folder.
    if (!QDir(documents).exists())
        documents = QDir::homePath();
    Dialogs &dialogs = *services.dialogs;
    QString path = dialogs.saveFileName(QStringLiteral("Als Tabelle speichern"),
                                        QDir(documents).filePath(fileName),
                                        QStringLiteral("Tabellen (*.csv)"));
    // An empty path means the teacher cancelled, so nothing is written or shown.
    if (path.isEmpty())
        return;
    // A name such as table.txt becomes table.txt.csv, while table.CSV is kept as it is.
    if (QFileInfo(path).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) != 0)
        path += QStringLiteral(".csv");
    const QString problem = csvtable::write(path, table);
    if (!problem.isEmpty())
        dialogs.message(QStringLiteral("Die Tabelle konnte nicht gespeichert werden:\n%1\n(%2)\n\n"
                                       "Bitte wählen Sie einen anderen Ort.")
                            .arg(QDir::toNativeSeparators(path), problem),
                        appTitle, Dialogs::Icon::Warning);
}

void print(Services &services, const TablePrintout &printout) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(printout.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setDocName(printout.title);
    Dialogs &dialogs = *services.dialogs;
    if (!dialogs.choosePrinter(printer))
        return;
    // Both a false result from tableprintout::print and an error state in the printer count as a
    // failure.
    if (!tableprintout::print(printer, printout) || printer.printerState() == QPrinter::Error)
        dialogs.message(QStringLiteral("Die Tabelle konnte nicht gedruckt werden. Bitte prüfen "
                                       "Sie den Drucker oder wählen Sie einen anderen Speicherort "
                                       "für die PDF-Datei."),
                        appTitle, Dialogs::Icon::Warning);
}

} // namespace tableexport
