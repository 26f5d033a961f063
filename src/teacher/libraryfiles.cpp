#include "libraryfiles.h"

#include "library/leftovers.h"
#include "library/picturelibrary.h"
#include "library/picturepreview.h"
#include "quoting.h"
#include "savetargets.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace libraryfiles {

using quoting::quoted;

namespace {
constexpr int jpegQuality = 90;

QString folded(const QString &name) {
    return name.normalized(QString::NormalizationForm_C).toCaseFolded();
}

// What a failed system call means for the teacher.
QString cause(int error, const QString &dir, const QString &fileName) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("Der Datenträger ist voll.");
    case ENAMETOOLONG:
        return QStringLiteral("Der Name %1 ist für das Dateisystem zu lang.").arg(quoted(fileName));
    case EROFS:
        return QStringLiteral("Die Bilderbibliothek ist schreibgeschützt, im Ordner %1 kann "
                              "nichts geändert werden.")
            .arg(quoted(dir));
    case EACCES:
    case EPERM:
        return QStringLiteral("Im Ordner %1 fehlt die Berechtigung zum Schreiben.")
            .arg(quoted(dir));
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("Der Ordner %1 wurde nicht gefunden.").arg(quoted(dir));
    default:
        return QStringLiteral("In den Ordner %1 konnte nicht geschrieben werden (Fehler %2).")
            .arg(quoted(dir))
            .arg(error);
    }
}

QByteArray encoded(const QImage &image, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    return writer.write(image) ? bytes : QByteArray();
}

// The picture with a copy as large as the game shows it (`shown`) inside, so
// that a level opens without decoding it whole.
QByteArray withPreview(const QImage &image, const QByteArray &jpeg, QSize shown) {
    const QSize previewSize = image.size().scaled(shown, Qt::KeepAspectRatioByExpanding);
    if (previewSize.width() >= image.width() || previewSize.height() >= image.height())
        return jpeg;
    const QImage preview =
        image.scaled(previewSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // A busy picture may need the lower quality to fit into its segment.
    for (const int quality : {85, 70}) {
        const QByteArray both =
            picturepreview::embed(jpeg, image.size(), encoded(preview, quality));
        if (!both.isEmpty())
            return both;
    }
    return jpeg;
}

QByteArray jpegBytes(const QImage &image, QSize shown) {
    // JPEG has no transparency: transparent parts become white, not black.
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    {
        QPainter painter(&opaque);
        painter.drawImage(0, 0, image);
    }
    const QByteArray jpeg = encoded(opaque, jpegQuality);
    return jpeg.isEmpty() ? jpeg : withPreview(opaque, jpeg, shown);
}

bool isRegularFile(const QString &path) {
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// A whole file in `dir` under a hidden temporary name, or the error number.
struct Temporary {
    QByteArray path;
    int error = 0;
};

// Whether the file at `path` holds exactly `bytes`: a network share or a
// failing stick may have taken them in without keeping them.
bool readsBack(const QByteArray &path, const QByteArray &bytes) {
    QFile file(QFile::decodeName(path));
    return file.open(QIODevice::ReadOnly) && file.readAll() == bytes;
}

Temporary writeTemporary(const QString &dir, const QByteArray &bytes) {
    Temporary t;
    t.path = QFile::encodeName(dir + QLatin1Char('/') + leftovers::savePrefix) + "XXXXXX";
    const int fd = ::mkostemp(t.path.data(), O_CLOEXEC);
    if (fd < 0) {
        t.error = errno;
        return t;
    }
    // A folder that passes its group on is a library shared through that
    // group, as the package sets it up: every account must read a new picture
    // and every teacher of the group replace it, whatever this teacher's
    // umask. Elsewhere the umask decides, as with any file the teacher makes.
    struct stat folder;
    const bool groupLibrary =
        ::stat(QFile::encodeName(dir).constData(), &folder) == 0 && (folder.st_mode & S_ISGID);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, groupLibrary ? 0664 : 0666 & ~mask);
    qsizetype done = 0;
    while (done < bytes.size() && t.error == 0) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno != EINTR)
            t.error = errno;
        else if (n > 0)
            done += n;
    }
    if (t.error == 0 && ::fsync(fd) != 0)
        t.error = errno;
    if (::close(fd) != 0 && t.error == 0)
        t.error = errno;
    if (t.error != 0)
        ::unlink(t.path.constData());
    return t;
}

// Puts the temporary file in place without replacing anything; false with
// EEXIST when a file of that name is there.
bool placeNew(const QByteArray &from, const QByteArray &to) {
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // File systems without that rename: a hard link fails just as well when
    // the name is taken.
    if (::link(from.constData(), to.constData()) != 0)
        return false;
    ::unlink(from.constData());
    return true;
}
} // namespace

QString existingFile(const PictureLibrary &library, const QString &folder, const QString &word) {
    const QString wanted = folded(word + QStringLiteral(".jpg"));
    const QStringList entries =
        QDir(library.resolve(folder))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (folded(entry) == wanted)
            return entry;
    }
    return {};
}

QImage fitted(const QImage &image) {
    if (image.width() <= maxSide && image.height() <= maxSide)
        return image;
    return image.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

SaveOutcome savePicture(const PictureLibrary &library, const QString &folder, const QString &word,
                        const QImage &image, const QString &mayReplace) {
    using Kind = SaveOutcome::Kind;
    const QString dir = library.resolve(folder);
    const QString newName = word + QStringLiteral(".jpg");
    if (!QFileInfo(dir).isDir())
        return {Kind::Failed, newName, cause(ENOENT, dir, newName)};
    if (::access(QFile::encodeName(dir).constData(), R_OK | X_OK) != 0)
        return {Kind::Failed, newName,
                QStringLiteral("Der Ordner %1 kann nicht gelesen werden.").arg(quoted(dir))};

    const auto refusal = [&](const QString &name) {
        return SaveOutcome{Kind::Failed, name,
                           QStringLiteral("%1 im Ordner %2 ist keine gewöhnliche Bilddatei (eine "
                                          "Verknüpfung oder ein Ordner) und wird nicht ersetzt.")
                               .arg(quoted(name), quoted(dir))};
    };
    const QString existing = existingFile(library, folder, word);
    if (!existing.isEmpty() && !isRegularFile(QDir(dir).filePath(existing)))
        return refusal(existing);
    if (!existing.isEmpty() && existing != mayReplace)
        return {Kind::Exists, existing, {}};

    const bool background = dir == library.resolve(PictureLibrary::backgroundFolder);
    const QByteArray bytes =
        jpegBytes(fitted(image),
                  background ? picturepreview::backgroundShown : picturepreview::wordPictureShown);
    if (bytes.isEmpty())
        return {Kind::Failed, newName,
                QStringLiteral("Das Bild konnte nicht als JPEG-Datei verpackt werden.")};
    const Temporary temporary = writeTemporary(dir, bytes);
    if (temporary.error != 0)
        return {Kind::Failed, newName, cause(temporary.error, dir, newName)};
    if (!readsBack(temporary.path, bytes)) {
        ::unlink(temporary.path.constData());
        return {Kind::Failed, newName,
                QStringLiteral("Das Bild ließ sich im Ordner %1 nicht fehlerfrei zurücklesen.")
                    .arg(quoted(dir))};
    }

    const QString finalName = existing.isEmpty() ? newName : existing;
    const QByteArray target = QFile::encodeName(QDir(dir).filePath(finalName));
    bool placed = false;
    if (existing.isEmpty()) {
        // Another spelling of the word may have appeared since the question.
        const QString appeared = existingFile(library, folder, word);
        placed = appeared.isEmpty() && placeNew(temporary.path, target);
        if (!placed && (!appeared.isEmpty() || errno == EEXIST)) {
            ::unlink(temporary.path.constData());
            const QString inTheWay = existingFile(library, folder, word);
            return {Kind::Exists, inTheWay.isEmpty() ? finalName : inTheWay, {}};
        }
    } else if (isRegularFile(QFile::decodeName(target))) {
        // rename() replaces the name itself, never what a link points to.
        placed = ::rename(temporary.path.constData(), target.constData()) == 0;
    } else {
        ::unlink(temporary.path.constData());
        return refusal(finalName);
    }
    if (!placed) {
        const int error = errno;
        ::unlink(temporary.path.constData());
        return {Kind::Failed, finalName, cause(error, dir, finalName)};
    }
    return {Kind::Saved, finalName, {}};
}

QString removeFile(const QString &path) {
    if (::unlink(QFile::encodeName(path).constData()) == 0)
        return {};
    const int error = errno;
    const QFileInfo info(path);
    // A file someone else removed meanwhile is gone all the same.
    if (!info.exists() && !info.isSymLink())
        return {};
    return QStringLiteral("Die Datei %1 konnte nicht gelöscht werden. %2")
        .arg(quoted(info.fileName()), cause(error, info.absolutePath(), info.fileName()));
}

void removeStaleTemporaries(const PictureLibrary &library, const QDateTime &now) {
    for (const SaveTarget &target : savetargets::all())
        leftovers::removeStale(library.resolve(target.folder), now);
}

} // namespace libraryfiles
