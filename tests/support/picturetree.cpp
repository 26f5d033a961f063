/*
 * Writes test fixtures below a root folder: image files, whole picture libraries, a script that
 * leaves a marker file, and hand-made PNG and JPEG bytes whose headers claim a size, stop early or
 * carry an orientation. Each hand-made file starts from a real encoding by Qt, and fixed places in
 * it are then patched. Writers that take a path create any missing parent folders first.
 */
#include "picturetree.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QtEndian>

namespace picturetree {

bool writeImage(const QString &path, QSize size, const char *format, QColor colour) {
    // The result of mkpath is ignored; a folder that cannot be made shows up as a failed save.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path, format);
}

bool writeFile(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A short write counts as failure, just as a failed open does.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QString installProgram(const QString &bin, const char *name) {
    const QString file = bin + QLatin1Char('/') + QLatin1String(name);
    // The script's only command creates or empties bin/ran, so the existence of that file shows
    // the script ran.
    const QByteArray script = "#!/bin/sh\n: > \"" + QFile::encodeName(bin) + "/ran\"\n";
    if (!writeFile(file, script))
        return QString();
    // Owner execute is added to the permissions the file already has.
    QFile::setPermissions(file, QFile::permissions(file) | QFile::ExeOwner);
    return file;
}

void makeLetters(const QString &root, const QString &letters) {
    for (const QChar c : letters)
        writeImage(root + QStringLiteral("/Pics/Buchstaben/") + c + QStringLiteral(".gif"),
                   QSize(64, 64), "PNG"); // Qt writes no GIF; content decides
}

void makeFolder(const QString &root, const QString &folder, const QStringList &words) {
    int i = 0;
    for (const QString &w : words) {
        // The hue steps by 37 degrees modulo 360: pictures 0, 1 and 10 get hues 0, 37 and 10, so
        // neighbouring pictures differ in colour.
        writeImage(root + QLatin1Char('/') + folder + QLatin1Char('/') + w + QStringLiteral(".jpg"),
                   QSize(40, 40), "JPG", QColor::fromHsv((i++ * 37) % 360, 200, 220));
    }
}

namespace {
quint32 crc32(const QByteArray &bytes) {
    // This is the reflected CRC-32 that PNG uses. The mask `0u - (crc & 1u)` is all ones when the
    // low bit is set and zero otherwise, which applies the polynomial without a branch.
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}
} // namespace

QByteArray announcingPng(quint32 width, quint32 height) {
    QImage tiny(1, 1, QImage::Format_RGB32);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    tiny.save(&buffer, "PNG");
    QByteArray size(8, '\0');
    qToBigEndian(width, size.data());
    qToBigEndian(height, size.data() + 4);
    // This overwrites the width and height fields of the header chunk, which follow the 8-byte
    // signature and the chunk's length and type fields.
    png.replace(16, 8, size);
    // A correct checksum, so that readers judge the announced size itself.
    qToBigEndian(crc32(png.mid(12, 17)), png.data() + 29);
    return png;
}

namespace {
QByteArray jpeg(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    // Not one colour, so that only a cut-off file decodes to a plain area.
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x * 255 / size.width(), y * 255 / size.height(), 90));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}
} // namespace

QByteArray truncatedJpeg() {
    const QByteArray whole = jpeg(QSize(200, 150));
    // Up to the end of the start-of-scan header: no picture data at all.
    const qsizetype scan = whole.indexOf("\xFF\xDA");
    // The length after the marker counts its own two bytes, so marker position + 2 + length is the
    // first byte after the scan header.
    return whole.left(scan + 2 + qFromBigEndian<quint16>(whole.constData() + scan + 2));
}

QByteArray announcingJpeg(quint16 width, quint16 height) {
    QByteArray bytes = jpeg(QSize(16, 16));
    const qsizetype frame = bytes.indexOf("\xFF\xC0");
    // Height and width sit behind the frame marker's length and precision bytes, big-endian, with
    // height first.
    qToBigEndian(height, bytes.data() + frame + 5);
    qToBigEndian(width, bytes.data() + frame + 7);
    return bytes;
}

QByteArray orientedJpeg(const QImage &stored, int orientation, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!stored.save(&buffer, "JPG", quality))
        return {};
    // APP1: "Exif", a big-endian TIFF header, one directory with one entry.
    QByteArray exif("\xFF\xE1\x00\x22"
                    "Exif\0\0"
                    "MM\0\x2A\0\0\0\x08"
                    "\0\x01"
                    "\x01\x12\0\x03\0\0\0\x01\0\x00\0\0"
                    "\0\0\0\0",
                    36);
    exif[29] = char(orientation);
    // The block goes in at offset 2, right after the start-of-image marker and ahead of every
    // segment the encoder wrote.
    return bytes.insert(2, exif);
}

QStringList words(int n) {
    QStringList out;
    for (int i = 0; i < n; ++i) {
        QString w = QStringLiteral("A");
        int k = i;
        // Two base-26 letters, low digit first: i = 1 gives "Aba" and i = 26 gives "Aab". Only 676
        // values are distinct, so i = 676 gives "Aaa" again.
        for (int d = 0; d < 2; ++d) {
            w += QChar('a' + (k % 26));
            k /= 26;
        }
        out << w;
    }
    return out;
}

void makeLibrary(const QString &root, int perLevel) {
    makeLetters(root);
    makeFolder(root, QStringLiteral("Pics/Hintergrundbilder"),
               {QStringLiteral("Wiese"), QStringLiteral("Meer")});
    for (const char *level : {"Pics/BilderD/Level1", "Pics/BilderD/Level2", "Pics/BilderD/Level3",
                              "Pics/BilderE/Level1", "Pics/BilderE/Level2", "Pics/BilderE/Level3"})
        makeFolder(root, QString::fromLatin1(level), words(perLevel));
    for (int i = 1; i <= 8; ++i)
        writeImage(root + QStringLiteral("/Pics/Salatköpfe/salatkopf 0%1 Kopie.jpg").arg(i),
                   QSize(38, 33));
}

} // namespace picturetree
