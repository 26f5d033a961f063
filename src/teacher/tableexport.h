#pragma once

#include <QList>
#include <QStringList>

struct Services;
struct TablePrintout;

// The teacher's two ways out of a table window: a CSV file and paper (or PDF).
namespace tableexport {

// Asks where to save, suggesting `fileName` among the documents, and
// writes `table`; a failure is said, and leaves no file behind.
void saveAsCsv(Services &services, const QString &fileName, const QList<QStringList> &table);

// Asks for a printer (or a PDF file) and prints A4; a failure is said.
void print(Services &services, const TablePrintout &printout);

} // namespace tableexport
