#pragma once

#include "library/picture.h"

#include <QFuture>
#include <QPixmap>
#include <QString>

class ImageBox;
class QThreadPool;

// Artwork compiled into the program.
namespace art {

// The art files hold this many pixels for each pixel the layouts give them,
// so that they stay sharp up to a 4K panel full screen (tools/artwork).
inline constexpr int density = 4;

// The one thread that decodes the program's own pictures ahead: one, so that
// the UI thread keeps a core of its own on a two-core machine.
QThreadPool &decoder();

// ":/art/" + name, decoded with no more pixels than needed to fill `bound`;
// without one, at the size the layouts give it on the finest screen there
// is. The same picture while anything holds it. Null when missing.
Picture picture(const QString &name, QSize bound = QSize());
// Starts decoding what picture() or byLayoutName() with the same name and
// bound returns on a worker thread, so that a screen's art decodes while its
// controls are built; a letter needs nothing ahead.
void prefetch(const QString &name, QSize bound = QSize());
// Decodes on the art thread for one control, which alone holds the picture.
QFuture<Picture> decodeAhead(const QString &name, QSize bound = QSize());
// Decoded afresh on a worker thread, for a screen's background: the window
// holds it while it is loaded, nothing else does. A background is drawn at
// the layouts' size of it times the window's `factor` from the top left
// corner; with `shown`, only that part is kept.
QFuture<QImage> background(const QString &name, QSize shown = QSize(), double factor = 1.0);

// The program's coloured letter (both cases alike), drawn at its picture's
// size for the finest screen there is.
Picture letter(const QString &letter);
// A layout's art name: "letters/x.gif" names the letter x (drawn into
// `bound`, when given), any other name a picture, decoded for `bound`.
Picture byLayoutName(const QString &name, QSize bound = QSize());
// Makes a layout's art anew for a box shown larger than its picture.
PictureMaker maker(const QString &layoutName);
// Shows a layout's art in a placed box: decoded for the device pixels it
// covers, and made anew when the box grows (a larger size, full screen).
void showIn(ImageBox &box, const QString &layoutName);

} // namespace art
