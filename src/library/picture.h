#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <memory>

class QIODevice;

// A picture object: a handle with identity. Two tiles showing the same
// letter hold two different pictures; compare handles, not pixels.
using Picture = std::shared_ptr<const QImage>;

Picture makePicture(QImage image);

// Decodes a file by its content, whatever its name says. With a valid
// `bound`, decodes no more pixels than needed to fill `bound` (aspect kept),
// which for JPEG is far cheaper than decoding at full size. Null when the
// file is missing or is no readable picture.
Picture loadPictureFile(const QString &path, const QSize &bound = QSize());
// The same, as a plain image (null when unreadable) for a caller that keeps
// no picture object, e.g. one that turns it into a pixmap. Without a bound,
// a valid `clip` decodes only that part of the picture.
QImage decodePictureFile(const QString &path, const QSize &bound = QSize(),
                         const QRect &clip = QRect());
// The same from an open, seekable device at its start; `path` only names it
// in the log.
QImage decodePicture(QIODevice &device, const QString &path, const QSize &bound = QSize(),
                     const QRect &clip = QRect());

// The image format the first bytes of a file announce ("jpeg", "png", "gif",
// "bmp", "webp", "tiff"); empty for anything else.
QByteArray pictureFormatOf(const QByteArray &head);
