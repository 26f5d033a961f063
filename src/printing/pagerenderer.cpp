#include "pagerenderer.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace pagerenderer {

QRectF targetRect(const QPagedPaintDevice &device, const QSizeF &sizeInches) {
    QSizeF size(sizeInches.width() * device.logicalDpiX(),
                sizeInches.height() * device.logicalDpiY());
    const double fit =
        std::min({1.0, device.width() / size.width(), device.height() / size.height()});
    return QRectF(QPointF(0, 0), size * fit);
}

bool render(QPagedPaintDevice &device, const QImage &image, const QSizeF &sizeInches) {
    return renderPages(device, 1, [&](QPainter &painter, const QRectF &, int) {
        painter.drawImage(targetRect(device, sizeInches), image);
    });
}

bool renderPages(QPagedPaintDevice &device, int pageCount, const PagePainter &paintPage) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF page(0, 0, device.width(), device.height());
    for (int i = 0; i < pageCount; ++i) {
        if (i > 0 && !device.newPage())
            return false;
        paintPage(painter, page, i);
    }
    return painter.end();
}

} // namespace pagerenderer
