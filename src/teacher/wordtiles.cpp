/*
 * Shows a word as a row of letter-picture tiles. setWord discards the previous tiles, splits the
 * word into characters and places one ImageBox per character. When the row is wider than the
 * widget, all tiles shrink alike. A character without a picture gets a tile drawn here with a red
 * frame.
 */
#include "wordtiles.h"

#include "app/imagebox.h"
#include "library/drawnletter.h"
#include "wordcheck.h"

#include <QPainter>

namespace {
Picture missingTile(const QString &character, QSize tile) {
    QImage image(tile, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    if (const Picture drawn = drawnLetter(character))
        painter.drawImage(QRect(QPoint(), tile), *drawn);
    painter.setPen(QPen(QColor(210, 0, 0), 3));
    painter.drawRect(QRectF(1.5, 1.5, tile.width() - 3, tile.height() - 3));
    painter.end();
    return makePicture(std::move(image));
}
} // namespace

WordTiles::WordTiles(QWidget *parent, const QString &name, const PictureLibrary &library,
                     QSize tile)
    : QWidget(parent)
    , m_letters(library, tile)
    , m_tile(tile) {
    setObjectName(name);
}

void WordTiles::setWord(const QString &word) {
    // Only direct ImageBox children are deleted, so an empty word leaves the widget blank.
    qDeleteAll(findChildren<ImageBox *>(QString(), Qt::FindDirectChildrenOnly));
    const QStringList characters = wordcheck::characters(word);
    if (characters.isEmpty())
        return;
    // The width never grows beyond the tile's: 5 characters in a 300-pixel widget with 80-pixel
    // tiles give 60, and the height keeps the tile's ratio.
    const int width = qMin(m_tile.width(), this->width() / int(characters.size()));
    const QSize size(width, width * m_tile.height() / m_tile.width());
    for (int i = 0; i < characters.size(); ++i) {
        const QString &c = characters[i];
        auto *tile = new ImageBox(this, QStringLiteral("picbuchstabe"), i);
        const bool hasPicture = c.size() == 1 && m_letters.exists(c.front());
        tile->setPicture(hasPicture ? m_letters.picture(c) : missingTile(c, m_tile));
        tile->setGeometry(QRect(QPoint(i * width, 0), size));
        tile->show();
    }
}
