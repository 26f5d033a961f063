/*
 * Replaces the style's two toolbar extension icons with chevrons painted in code; every other icon
 * request goes to the base style.
 */
#include "programstyle.h"

#include <QPainter>
#include <QPainterPath>

namespace {
// A double chevron pointing right, or down.
QIcon extensionArrows(Qt::Orientation orientation) {
    QIcon icon;
    // Each icon is drawn on a 16-unit grid and scaled, which gives a 16 and a 32 pixel version of
    // the same shape.
    for (const int size : {16, 32}) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 16.0, size / 16.0);
        // Rotating by 90 degrees and shifting by 16 maps (x, y) to (16 - y, x), so the
        // right-pointing chevrons then point down.
        if (orientation == Qt::Vertical) {
            p.translate(16, 0);
            p.rotate(90);
        }
        QPainterPath path;
        // Two chevrons, each running from (x, 4) to a tip at (x + 3, 8) and back to (x, 12).
        for (const qreal x : {4.0, 9.0}) {
            path.moveTo(x, 4);
            path.lineTo(x + 3, 8);
            path.lineTo(x, 12);
        }
        p.setPen(QPen(QColor(40, 40, 40), 1.5));
        p.drawPath(path);
        p.end();
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}
} // namespace

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption *option,
                                 const QWidget *widget) const {
    if (icon == SP_ToolBarHorizontalExtensionButton)
        return extensionArrows(Qt::Horizontal);
    if (icon == SP_ToolBarVerticalExtensionButton)
        return extensionArrows(Qt::Vertical);
    return QProxyStyle::standardIcon(icon, option, widget);
}
