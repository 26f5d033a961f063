#include "drawnletter.h"

#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cmath>

namespace {
// The letters the program has pictures of, in the order their colours go.
const QString ownLetters = QStringLiteral("abcdefghijklmnopqrstuvwxyzäöüß");
constexpr int pictureHeight = 64;
constexpr qreal edgeWidth = 7;

QString glyphOf(const QString &letter) {
    return letter == QStringLiteral("ß") ? letter : letter.toUpper();
}

QColor colourOf(const QString &letter) {
    const qsizetype index = ownLetters.indexOf(letter.toLower());
    if (letter.size() != 1 || index < 0)
        return QColor(255, 140, 40);
    // Golden-angle steps of hue keep neighbouring letters clearly apart.
    return QColor::fromHslF(std::fmod(index * 0.381966, 1.0), 0.85, 0.55);
}

// The letter as the pictures have it: the glyph with its dark edge, shrunk
// to fit 80 x 62 where it is larger, in the middle of its picture.
struct Glyph {
    QPainterPath path;
    QRectF inked; // the glyph with its edge
    qreal shrink = 1;
    QSize picture;
};

Glyph glyphFor(const QString &letter) {
    Glyph g;
    // The layout's font name; the program maps it onto its bundled font.
    QFont f(QStringLiteral("Comic Sans MS"));
    f.setBold(true);
    f.setPixelSize(letter == QStringLiteral("ß") ? 84 : 66);
    g.path.addText(0, 0, f, glyphOf(letter));
    const qreal half = edgeWidth / 2;
    g.inked = g.path.boundingRect().adjusted(-half, -half, half, half);
    const qreal w = qCeil(g.inked.width());
    const qreal h = qCeil(g.inked.height());
    g.shrink = qMin<qreal>(1, qMin(80 / w, 62 / h));
    g.picture = QSize(qBound(60, int(w) + 6, 84), pictureHeight);
    return g;
}

QImage draw(const Glyph &g, const QString &letter, QSize pixels) {
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(qreal(pixels.width()) / g.picture.width(), qreal(pixels.height()) / g.picture.height());
    p.translate(QPointF(g.picture.width(), g.picture.height()) / 2);
    p.scale(g.shrink, g.shrink);
    p.translate(-g.inked.center());
    // The edge first, the colour on top: a clean dark edge outside the
    // letter that reads on any background.
    const QColor edge(0x2b, 0x21, 0x18);
    QPen pen(edge, edgeWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(edge);
    p.drawPath(g.path);
    p.fillPath(g.path, colourOf(letter));
    p.end();
    return image;
}
} // namespace

QSize drawnLetterSize(const QString &letter) {
    return glyphFor(letter).picture;
}

Picture drawnLetter(const QString &letter, QSize pixels) {
    const Glyph g = glyphFor(letter);
    return makePicture(draw(g, letter, pixels.isEmpty() ? g.picture : pixels));
}

Picture drawnLetterFor(const QString &letter, qreal pixelRatio) {
    const Glyph g = glyphFor(letter);
    QImage image = draw(g, letter, (QSizeF(g.picture) * pixelRatio).toSize().expandedTo({1, 1}));
    image.setDevicePixelRatio(pixelRatio);
    return makePicture(std::move(image));
}

PictureMaker drawnLetterMaker(const QString &letter) {
    return [letter](QSize pixels) { return *drawnLetter(letter, pixels); };
}

bool isOwnLetterPicture(const QString &letter, const QByteArray &bytes) {
    // The pictures are compiled into this library, which is linked statically.
    static const bool registered = [] {
        Q_INIT_RESOURCE(letters);
        return true;
    }();
    Q_UNUSED(registered);
    if (letter.size() != 1 || !ownLetters.contains(letter.toLower()))
        return false;
    QFile own(QStringLiteral(":/letters/") + letter.toLower() + QStringLiteral(".gif"));
    return own.open(QIODevice::ReadOnly) && own.size() == bytes.size() && own.readAll() == bytes;
}
