#include "art.h"

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include "look.h"

namespace art {

Picture picture(const QString &name, QSize bound) {
    static QHash<QString, Picture> cache;
    const QString key = QStringLiteral("%1 %2x%3").arg(name).arg(bound.width()).arg(bound.height());
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, loadPictureFile(QStringLiteral(":/art/") + name, bound));
    return it.value();
}

QPixmap pixmap(const QString &name, QSize shown) {
    return QPixmap::fromImage(
        decodePictureFile(QStringLiteral(":/art/") + name, QSize(), QRect(QPoint(), shown)));
}

Picture letter(const QString &letter) {
    const Picture p =
        picture(QStringLiteral("letters/") + letter.toLower() + QStringLiteral(".gif"));
    return p ? p : drawnLetter(letter);
}

Picture drawnLetter(const QString &letter) {
    QImage image(70, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = look::font(10);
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

Picture byLayoutName(const QString &name, QSize bound) {
    // An image the screen fills itself has no art name.
    if (name.isEmpty())
        return nullptr;
    static const QString letters = QStringLiteral("letters/");
    if (name.startsWith(letters))
        return letter(name.mid(letters.size(), 1));
    return picture(name, bound);
}

} // namespace art
