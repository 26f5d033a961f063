#pragma once

#include "library/picture.h"

#include <QFuture>
#include <QPixmap>
#include <QString>

class QThreadPool;

// Artwork compiled into the program.
namespace art {

// The one thread that decodes the program's own pictures ahead: one, so that
// the UI thread keeps a core of its own on a two-core machine.
QThreadPool &decoder();

// ":/art/" + name, decoded with no more pixels than needed to fill `bound`,
// when given; the same picture while anything holds it. Null when missing.
Picture picture(const QString &name, QSize bound = QSize());
// Starts decoding what picture() with the same name and bound returns on a
// worker thread, so that a screen's art decodes while its controls are built.
void prefetch(const QString &name, QSize bound = QSize());
// Decodes on the art thread for one control, which alone holds the picture.
QFuture<Picture> decodeAhead(const QString &name, QSize bound = QSize());
// Decoded afresh on a worker thread, for a screen's background: the window
// holds it while it is loaded, nothing else does. A background is drawn at
// its own size times the window's `factor` from the top left corner: with
// `shown`, only that part is decoded.
QFuture<QImage> background(const QString &name, QSize shown = QSize(), double factor = 1.0);

// The program's coloured letter (both cases alike), drawn at its picture's
// size for the finest screen there is.
Picture letter(const QString &letter);
// A layout's art name: "letters/x.gif" names the letter x (drawn into
// `bound`, when given), any other name a picture, decoded for `bound`.
Picture byLayoutName(const QString &name, QSize bound = QSize());

} // namespace art
