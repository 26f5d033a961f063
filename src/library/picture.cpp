#include "picture.h"

#include "librarylog.h"

#include <QDir>
#include <QFile>
#include <QImageReader>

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

Picture loadPictureFile(const QString &path, const QSize &bound) {
    return makePicture(decodePictureFile(path, bound));
}

QImage decodePictureFile(const QString &path, const QSize &bound) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcLibrary, "Bild übersprungen, nicht lesbar: %s (%s)",
                  qUtf8Printable(QDir::toNativeSeparators(path)),
                  qUtf8Printable(file.errorString()));
        return {};
    }
    // A known format goes straight to its own plugin; only the others are
    // probed, which loads every image plugin there is.
    const QByteArray format = pictureFormatOf(file.peek(12));
    QImageReader reader(&file, format);
    reader.setAutoDetectImageFormat(format.isEmpty());
    reader.setDecideFormatFromContent(format.isEmpty());
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    // Only JPEG decodes straight into a smaller size; any other format is
    // decoded whole first, and a header may announce any size at all.
    constexpr qint64 maxFullPixels = 64'000'000;
    if (full.isValid() && reader.format() != "jpeg" &&
        qint64(full.width()) * full.height() > maxFullPixels) {
        qCWarning(lcLibrary, "Bild übersprungen, zu groß: %s",
                  qUtf8Printable(QDir::toNativeSeparators(path)));
        return {};
    }
    if (bound.isValid() && full.isValid() &&
        (full.width() > bound.width() || full.height() > bound.height())) {
        const QSize scaled = full.scaled(bound, Qt::KeepAspectRatioByExpanding).boundedTo(full);
        reader.setScaledSize(scaled.expandedTo(QSize(1, 1)));
    }
    QImage image = reader.read();
    if (image.isNull())
        qCWarning(lcLibrary, "Bild übersprungen, nicht lesbar: %s (%s)",
                  qUtf8Printable(QDir::toNativeSeparators(path)),
                  qUtf8Printable(reader.errorString()));
    return image;
}
