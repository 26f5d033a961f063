#pragma once

#include "library/picture.h"

#include <QList>
#include <QString>

class PictureLibrary;
class QPagedPaintDevice;
class QPainter;
class QRectF;
class RandomSource;

// A printed exercise: pictures of one level folder, each with a row of
// empty letter boxes, and a second page with the answers.
struct Worksheet {
    struct Item {
        QString word;
        Picture picture;
    };
    QString title;
    QList<Item> items;
};

namespace worksheet {

// The counts a teacher can choose from.
inline const QList<int> counts = {6, 9, 12};

// `count` different playable pictures of `folder`, drawn at random. Fewer
// when the folder has fewer; pictures that cannot be read are passed over.
Worksheet draw(const PictureLibrary &library, const QString &folder, const QString &title,
               int count, RandomSource &random);

// Paints one page into `page` (device units): page 0 the exercise, page 1
// the answers. Letter boxes are the only rectangles drawn.
void paintPage(QPainter &painter, const QRectF &page, const Worksheet &sheet, int pageIndex);

// Both pages onto a printer or PDF file; false when it could not be painted.
bool print(QPagedPaintDevice &device, const Worksheet &sheet);

} // namespace worksheet
