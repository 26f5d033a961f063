/*
 * Works out from the file system what the folder and file lists show: the chain of folders down to
 * an open one and its subfolders, which names are pictures by the formats QImageReader reads, the
 * filter text for a file chooser, and whether a folder can be opened.
 */
#include "folderlisting.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace folderlisting {

QList<FolderEntry> entries(const QString &path) {
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    // The root is the first row at depth 0; each part of the path adds a row whose depth is the
    // count of rows before it, so /a/b gives / at 0, /a at 1, /a/b at 2.
    QList<FolderEntry> rows{{QStringLiteral("/"), QStringLiteral("/"), 0, true}};
    QString current;
    for (const QString &part : clean.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        current += QLatin1Char('/') + part;
        rows.append({part, current, int(rows.size()), true});
    }
    // Subfolders sit one level below the open folder, which is the last row of the chain.
    const int depth = int(rows.size());
    const QDir dir(clean);
    const QStringList subfolders =
        dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : subfolders)
        rows.append({name, dir.filePath(name), depth, false});
    return rows;
}

bool isPictureName(const QString &fileName) {
    // static fetches the format list once for the whole run.
    static const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // A name that is all suffix (".jpg") is a hidden file, not a picture.
    if (dot <= 0)
        return false;
    // The text after the last dot is compared in small letters, so PHOTO.JPG matches jpg and
    // a.tar.png matches png.
    return formats.contains(fileName.mid(dot + 1).toLower().toUtf8());
}

QString pictureFilter() {
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats()) {
        const QString suffix = QString::fromLatin1(format).toLower();
        patterns << QStringLiteral("*.") + suffix << QStringLiteral("*.") + suffix.toUpper();
    }
    return QStringLiteral("Bilder (%1);;Alle Dateien (*)").arg(patterns.join(QLatin1Char(' ')));
}

QStringList pictureFiles(const QString &folder) {
    QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    names.removeIf([](const QString &name) { return !isPictureName(name); });
    return names;
}

QString openable(const QString &wanted, const QString &fallback) {
    const QFileInfo info(wanted);
    const bool opens =
        !wanted.isEmpty() && info.isDir() && info.isReadable() && info.isExecutable();
    return opens ? QDir::cleanPath(info.absoluteFilePath()) : fallback;
}

} // namespace folderlisting
