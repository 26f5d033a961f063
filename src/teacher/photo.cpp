/*
 * Reads a chosen picture file into memory, decodes a preview from those bytes and takes the
 * upright full size from a QImageReader on them. cropped later decodes just one square of the same
 * bytes. Both paths use layoutOf for the stored size and orientation.
 */
#include "photo.h"

#include "cropsquare.h"
#include "quoting.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace photos {

namespace {
QString unreadable(const QString &path) {
    return QStringLiteral("Die Datei %1 ist kein lesbares Bild oder zu groß.")
        .arg(quoting::quoted(QFileInfo(path).fileName()));
}

struct Layout {
    QSize stored;
    QImageIOHandler::Transformations turn;
};

Layout layoutOf(const QByteArray &bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return {reader.size(), reader.transformation()};
}

QSize upright(const Layout &layout) {
    // A 90-degree turn swaps width and height: a 4000×3000 stored image with that flag is
    // 3000×4000 upright.
    return layout.turn & QImageIOHandler::TransformationRotate90 ? layout.stored.transposed()
                                                                 : layout.stored;
}
} // namespace

Photo read(const QString &path, QSize previewBound) {
    Photo photo;
    photo.path = path;
    QFile file(path);
    // Files over maxFileBytes are refused before any read, with the same message as an undecodable
    // file.
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxFileBytes) {
        photo.problem = unreadable(path);
        return photo;
    }
    photo.bytes = file.readAll();
    QBuffer buffer(&photo.bytes);
    buffer.open(QIODevice::ReadOnly);
    photo.preview = makePicture(decodePicture(buffer, path, previewBound));
    photo.size = upright(layoutOf(photo.bytes));
    // On failure the bytes and the preview are dropped, so an unusable Photo holds no picture
    // data.
    if (!photo.preview || photo.size.isEmpty()) {
        photo.problem = unreadable(path);
        photo.preview = nullptr;
        photo.bytes.clear();
    }
    return photo;
}

QImage cropped(const QByteArray &bytes, const QRect &square, int side) {
    const Layout layout = layoutOf(bytes);
    if (!layout.stored.isValid())
        return {};
    const QRect clip = cropsquare::decodableClip(
        cropsquare::storedClip(square, layout.stored, layout.turn), layout.stored, side);
    // A clip outside the stored image, or one left empty after cropsquare's adjustment, gives a
    // null image instead of a partial read.
    if (!QRect(QPoint(), layout.stored).contains(clip) || clip.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The clip is in stored coordinates, hence storedClip above; autoTransform then turns the
    // result upright.
    reader.setAutoTransform(true);
    reader.setClipRect(clip);
    reader.setScaledSize(QSize(side, side));
    return reader.read();
}

} // namespace photos
