#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>

class QIODevice;

// A picture object: a handle with identity. Two tiles showing the same
// letter hold two different pictures; compare handles, not pixels.
using Picture = std::shared_ptr<const QImage>;

Picture makePicture(QImage image);

// Makes a picture anew for `pixels`, the device pixels it is drawn into,
// when it is shown larger than it was made for: decodes its file again or
// draws it. Runs on a worker thread, so it holds all it needs.
using PictureMaker = std::function<QImage(QSize pixels)>;
// Decodes the file at `path` again into `pixels` (no more than it has); the
// box asking has the picture's shape already, or stretches it anyway.
PictureMaker fileMaker(const QString &path);

// Where a picture of size `picture` lies when it is shown whole in `box`: as
// large as fits, its shape kept, in the middle. Empty when either is empty.
QRect shownWhole(QSize picture, const QRect &box);

// Decodes a file by its content, whatever its name says. With a valid
// `bound`, decodes no more pixels than needed to fill `bound` (aspect kept;
// with Qt::KeepAspectRatio, to be shown whole in it), which for JPEG is far
// cheaper than decoding at full size. Null when the file is missing or is
// no readable picture.
Picture loadPictureFile(const QString &path, const QSize &bound = QSize(),
                        Qt::AspectRatioMode fit = Qt::KeepAspectRatioByExpanding);
// The same, as a plain image (null when unreadable) for a caller that keeps
// no picture object, e.g. one that turns it into a pixmap. A valid `clip`
// decodes only that part: of the picture as stored, or with a bound, of the
// picture at the size it is decoded to.
QImage decodePictureFile(const QString &path, const QSize &bound = QSize(),
                         const QRect &clip = QRect(),
                         Qt::AspectRatioMode fit = Qt::KeepAspectRatioByExpanding);
// The same from an open, seekable device at its start; `path` only names it
// in the log.
QImage decodePicture(QIODevice &device, const QString &path, const QSize &bound = QSize(),
                     const QRect &clip = QRect(),
                     Qt::AspectRatioMode fit = Qt::KeepAspectRatioByExpanding);

// The image format the first bytes of a file announce ("jpeg", "png", "gif",
// "bmp", "webp", "tiff"); empty for anything else.
QByteArray pictureFormatOf(const QByteArray &head);
