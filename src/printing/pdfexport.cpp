#include "pdfexport.h"

#include "sharedfiles/filemodes.h"
#include "sharedfiles/linksafefile.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

namespace {
// Wider than the printer minimum: a PDF may be printed on any printer.
constexpr double pdfMarginMm = 15;
} // namespace

QString saveAsPdf(const QString &path, const PrintDocument &document) {
    // Where the user chose, with the mode any new file of theirs gets.
    LinkSafeFile file(path, filemodes::ordinary());
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    {
        QPdfWriter writer(&file);
        writer.setResolution(600);
        writer.setTitle(document.title);
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                        QMarginsF(pdfMarginMm, pdfMarginMm, pdfMarginMm, pdfMarginMm),
                        QPageLayout::Millimeter));
        if (!pagerenderer::renderPages(writer, document.pageCount, document.paintPage))
            return QStringLiteral("Die Seiten ließen sich nicht als PDF zeichnen.");
    }
    if (!file.commit())
        return file.errorString();
    return {};
}
