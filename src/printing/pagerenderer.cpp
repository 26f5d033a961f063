#include "pagerenderer.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace pagerenderer {

QRectF fitCentred(const QSizeF &content, const QRectF &area) {
    const QSizeF size = content.scaled(area.size(), Qt::KeepAspectRatio);
    QRectF placed(QPointF(0, 0), size);
    placed.moveCenter(area.center());
    return placed;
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
