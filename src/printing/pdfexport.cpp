#include "pdfexport.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>

bool saveAsPdf(const QString &path, const PrintDocument &document) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    {
        QPdfWriter writer(&file);
        writer.setResolution(600);
        writer.setTitle(document.title);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
        if (!pagerenderer::renderPages(writer, document.pageCount, document.paintPage)) {
            file.cancelWriting();
            return false;
        }
    }
    return file.commit();
}
