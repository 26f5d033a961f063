#include "drawnletter.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

Picture drawnLetter(const QString &letter) {
    QImage image(70, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The layout's font name; the program maps it onto its bundled font.
    QFont f(QStringLiteral("Comic Sans MS"));
    f.setBold(true);
    f.setPixelSize(54);
    QPainterPath path;
    path.addText(0, 0, f, letter);
    const QRectF box = path.boundingRect();
    path.translate(QPointF(image.width(), image.height()) / 2 - box.center());
    p.setPen(QPen(QColor(40, 40, 40), 3));
    p.setBrush(QColor(255, 140, 40));
    p.drawPath(path);
    p.end();
    return makePicture(std::move(image));
}
