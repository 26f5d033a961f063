#include "systemprinter.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>

namespace {
// Qt hands the job to CUPS without looking at the answer: a stopped queue
// would keep the page until someone starts it again, one that rejects jobs
// would drop it, and the child would wait at the printer for nothing.
bool queueTakesJobs(const QString &printerName) {
    // "queue/instance" names a set of options of the queue.
    const QByteArray queue = printerName.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(), nullptr);
    if (!dest)
        return false;
    const char *accepting =
        cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const char *state = cupsGetOption("printer-state", dest->num_options, dest->options);
    const bool takes = qstrcmp(accepting, "false") != 0 && qstrcmp(state, "5") != 0;
    cupsFreeDests(1, dest);
    return takes;
}
} // namespace

Printer::Result SystemPrinter::print(const PrintDocument &document) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return {Outcome::NoPrinter, {}};
    const QString name = info.description().isEmpty() ? info.printerName() : info.description();
    if (!queueTakesJobs(info.printerName()))
        return {Outcome::Failed, name};
    QPrinter printer(info, QPrinter::HighResolution);
    if (!printer.isValid())
        return {Outcome::NoPrinter, {}};
    printer.setFullPage(false);
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(document.title);
    if (!pagerenderer::renderPages(printer, document.pageCount, document.paintPage) ||
        printer.printerState() == QPrinter::Error)
        return {Outcome::Failed, name};
    return {Outcome::Printed, name};
}
