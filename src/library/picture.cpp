#include "picture.h"

#include "librarylog.h"
#include "picturepreview.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>

#include <sys/mman.h>

namespace {
// No more pixels than needed to fill `bound` with a picture of `full` (or to
// show it whole there), aspect kept, and never more than the picture has.
QSize filling(QSize full, QSize bound, Qt::AspectRatioMode fit) {
    return full.scaled(bound, fit).boundedTo(full);
}

// Nearly every pixel within a hair of the centre's colour.
bool isPlainArea(const QImage &image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const QRgb centre = rgb.pixel(rgb.width() / 2, rgb.height() / 2);
    const auto near = [](int a, int b) { return qAbs(a - b) <= 3; };
    qint64 others = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb p = line[x];
            if (!near(qRed(p), qRed(centre)) || !near(qGreen(p), qGreen(centre)) ||
                !near(qBlue(p), qBlue(centre)))
                ++others;
        }
    }
    return others * 50 < qint64(rgb.width()) * rgb.height();
}

// A JPEG cut off before its picture data decodes without an error, as a
// plain grey area (the first block may come out otherwise): recognised by
// its missing end marker and its plain look.
bool isEmptyTruncatedJpeg(QIODevice &file, const QImage &image) {
    if (file.size() < 2 || !file.seek(file.size() - 2))
        return false;
    return file.read(2) != QByteArray("\xFF\xD9", 2) && isPlainArea(image);
}

// Memory for a picture about to be decoded, mapped and touched in one call:
// touched page by page as the decoder writes, it costs more than the
// decoding on some machines. Null where that is not to be had; the reader
// then allocates itself.
QImage preparedImage(QSize size) {
#ifdef MAP_POPULATE
    const qsizetype bytesPerLine = qsizetype(size.width()) * 4;
    const size_t bytes = size_t(bytesPerLine) * size_t(size.height());
    void *memory = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (memory != MAP_FAILED) {
        struct Mapping {
            void *start;
            size_t length;
        };
        return QImage(
            static_cast<uchar *>(memory), size.width(), size.height(), bytesPerLine,
            QImage::Format_RGB32,
            [](void *m) {
                const auto *mapping = static_cast<Mapping *>(m);
                ::munmap(mapping->start, mapping->length);
                delete mapping;
            },
            new Mapping{memory, bytes});
    }
#endif
    Q_UNUSED(size);
    return {};
}

// The picture from the preview the JPEG `file` carries, when it has one large
// enough for `bound`; null otherwise.
QImage decodePreview(QIODevice &file, const QSize &bound, Qt::AspectRatioMode fit) {
    const picturepreview::Found found = picturepreview::find(file);
    if (found.jpeg.isEmpty())
        return {};
    const QSize needed = filling(found.fullSize, bound, fit);
    QBuffer buffer;
    buffer.setData(found.jpeg);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    if (size.width() < needed.width() || size.height() < needed.height())
        return {};
    if (size != needed) {
        reader.setScaledSize(needed);
        return reader.read();
    }
    // The decoder writes straight into a picture of its own size and format.
    QImage image = preparedImage(size);
    return reader.read(&image) ? image : QImage();
}
} // namespace

Picture makePicture(QImage image) {
    if (image.isNull())
        return nullptr;
    return std::make_shared<const QImage>(std::move(image));
}

QByteArray pictureFormatOf(const QByteArray &head) {
    static const struct {
        QByteArray magic;
        int offset;
        const char *format;
    } formats[] = {
        {QByteArray("\xFF\xD8\xFF"), 0, "jpeg"}, {QByteArray("\x89PNG\r\n\x1A\n"), 0, "png"},
        {QByteArray("GIF8"), 0, "gif"},          {QByteArray("BM"), 0, "bmp"},
        {QByteArray("WEBP"), 8, "webp"},         {QByteArray("II*\0", 4), 0, "tiff"},
        {QByteArray("MM\0*", 4), 0, "tiff"},
    };
    for (const auto &f : formats) {
        if (head.mid(f.offset, f.magic.size()) == f.magic)
            return f.format;
    }
    return {};
}

QRect shownWhole(QSize picture, const QRect &box) {
    if (picture.isEmpty() || box.isEmpty())
        return {};
    const QSize size = picture.scaled(box.size(), Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    return QRect(box.left() + (box.width() - size.width()) / 2,
                 box.top() + (box.height() - size.height()) / 2, size.width(), size.height());
}

PictureMaker fileMaker(const QString &path) {
    return [path](QSize pixels) {
        return decodePictureFile(path, pixels, QRect(), Qt::IgnoreAspectRatio);
    };
}

Picture loadPictureFile(const QString &path, const QSize &bound, Qt::AspectRatioMode fit) {
    return makePicture(decodePictureFile(path, bound, QRect(), fit));
}

QImage decodePictureFile(const QString &path, const QSize &bound, const QRect &clip,
                         Qt::AspectRatioMode fit) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcLibrary, "Bild übersprungen, nicht lesbar: %s (%s)",
                  qUtf8Printable(QDir::toNativeSeparators(path)),
                  qUtf8Printable(file.errorString()));
        return {};
    }
    return decodePicture(file, path, bound, clip, fit);
}

QImage decodePicture(QIODevice &file, const QString &path, const QSize &bound, const QRect &clip,
                     Qt::AspectRatioMode fit) {
    // A known format goes straight to its own plugin; only the others are
    // probed, which loads every image plugin there is.
    const QByteArray format = pictureFormatOf(file.peek(12));
    if (format == "jpeg" && bound.isValid() && !clip.isValid()) {
        if (QImage preview = decodePreview(file, bound, fit); !preview.isNull())
            return preview;
        file.seek(0);
    }
    QImageReader reader(&file, format);
    reader.setAutoDetectImageFormat(format.isEmpty());
    reader.setDecideFormatFromContent(format.isEmpty());
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    // Only JPEG decodes straight into a smaller size; any other format is
    // decoded whole first, and a header may announce any size at all. Even
    // scaled, a JPEG beyond any camera's size costs more than it is worth.
    constexpr qint64 maxFullPixels = 64'000'000;
    constexpr qint64 maxJpegPixels = 256'000'000;
    const qint64 pixels = qint64(full.width()) * full.height();
    const bool jpeg = reader.format() == "jpeg";
    if (full.isValid() && pixels > (jpeg ? maxJpegPixels : maxFullPixels)) {
        qCWarning(lcLibrary, "Bild übersprungen, zu groß: %s",
                  qUtf8Printable(QDir::toNativeSeparators(path)));
        return {};
    }
    // Qt's smooth scaling turns a one-bit picture white: such a picture is
    // read whole and scaled in full colour.
    const bool oneBit = reader.imageFormat() == QImage::Format_Mono ||
                        reader.imageFormat() == QImage::Format_MonoLSB;
    QSize scaled;
    if (bound.isValid() && full.isValid() &&
        (full.width() > bound.width() || full.height() > bound.height())) {
        scaled = filling(full, bound, fit).expandedTo(QSize(1, 1));
        if (!oneBit) {
            reader.setScaledSize(scaled);
            if (clip.isValid())
                reader.setScaledClipRect(clip.intersected(QRect(QPoint(), scaled)));
        }
    } else if (clip.isValid() && full.isValid()) {
        reader.setClipRect(clip.intersected(QRect(QPoint(), full)));
    }
    QImage image = reader.read();
    if (image.isNull() || (jpeg && isEmptyTruncatedJpeg(file, image))) {
        qCWarning(lcLibrary, "Bild übersprungen, nicht lesbar: %s (%s)",
                  qUtf8Printable(QDir::toNativeSeparators(path)),
                  qUtf8Printable(reader.errorString()));
        return {};
    }
    if (oneBit && scaled.isValid()) {
        image = image
                    .convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                             : QImage::Format_RGB32)
                    .scaled(scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (clip.isValid())
            image = image.copy(clip.intersected(image.rect()));
    }
    return image;
}
