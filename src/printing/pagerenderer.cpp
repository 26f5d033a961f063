/*
 * Places content in an area, widens margins and paints pages. renderPages sets the margins before
 * the painter begins, so the page rectangle each paintPage call gets already lies within them.
 */
#include "pagerenderer.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

namespace pagerenderer {

QRectF fitCentred(const QSizeF &content, const QRectF &area) {
    // E.g. 200×100 content in a 100×100 area becomes 100×50, centred with 25 free above and below.
    const QSizeF size = content.scaled(area.size(), Qt::KeepAspectRatio);
    QRectF placed(QPointF(0, 0), size);
    placed.moveCenter(area.center());
    return placed;
}

QMarginsF printedMargins(const QMarginsF &set, const QMarginsF &unprintable) {
    // Each side takes the largest of set, unprintable and 10 mm: set 5 and unprintable 3 give 10.
    const auto side = [](double a, double b) { return qMax(qMax(a, b), minimumMarginMm); };
    return {side(set.left(), unprintable.left()), side(set.top(), unprintable.top()),
            side(set.right(), unprintable.right()), side(set.bottom(), unprintable.bottom())};
}

bool renderPages(QPagedPaintDevice &device, int pageCount, const PagePainter &paintPage) {
    QPageLayout layout = device.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    device.setPageMargins(printedMargins(layout.margins(), layout.minimumMargins()),
                          QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF page(0, 0, device.width(), device.height());
    for (int i = 0; i < pageCount; ++i) {
        // Starting the painter opens the first page; calling newPage before it would leave that
        // page blank.
        if (i > 0 && !device.newPage())
            return false;
        paintPage(painter, page, i);
    }
    return painter.end();
}

} // namespace pagerenderer
