#include "pdfexport.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>

namespace {
// Wider than the printer minimum: a PDF may be printed on any printer.
constexpr double pdfMarginMm = 15;
} // namespace

bool saveAsPdf(const QString &path, const PrintDocument &document) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    {
        QPdfWriter writer(&file);
        writer.setResolution(600);
        writer.setTitle(document.title);
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                        QMarginsF(pdfMarginMm, pdfMarginMm, pdfMarginMm, pdfMarginMm),
                        QPageLayout::Millimeter));
        if (!pagerenderer::renderPages(writer, document.pageCount, document.paintPage)) {
            file.cancelWriting();
            return false;
        }
    }
    return file.commit();
}
