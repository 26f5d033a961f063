/*
 * Writes, finds and removes picture files in the library folders. savePicture checks the folder,
 * looks for a file of the same word by case-folded name, encodes the image as a JPEG carrying a
 * smaller preview, and writes it through LinkSafeFile under a temporary name that commit turns
 * into the final one. Between writing and committing it reads the bytes back and looks again for a
 * file of that word, so a file that appeared meanwhile is reported as Exists rather than
 * overwritten. cause turns failed system calls into German sentences.
 */
#include "libraryfiles.h"

#include "library/leftovers.h"
#include "library/picturelibrary.h"
#include "library/picturepreview.h"
#include "quoting.h"
#include "savetargets.h"
#include "sharedfiles/filemodes.h"
#include "sharedfiles/linksafefile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace libraryfiles {

using quoting::quoted;

namespace {
constexpr int jpegQuality = 90;

QString folded(const QString &name) {
    // Normalising to NFC before case folding makes a composed Ä match Ä written as A plus a
    // combining mark, and Ä match ä.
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
    // An empty array stands for a failed encoding; callers test isEmpty.
    return writer.write(image) ? bytes : QByteArray();
}

// The picture with a copy as large as the game shows it (`shown`) inside, so
// that a level opens without decoding it whole.
QByteArray withPreview(const QImage &image, const QByteArray &jpeg, QSize shown) {
    // KeepAspectRatioByExpanding makes the preview cover `shown` on both sides: a 1000×500 picture
    // for a 400×400 spot gives 800×400.
    const QSize previewSize = image.size().scaled(shown, Qt::KeepAspectRatioByExpanding);
    // A picture that is not larger than that preview on both sides goes out alone.
    if (previewSize.width() >= image.width() || previewSize.height() >= image.height())
        return jpeg;
    const QImage preview =
        image.scaled(previewSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // A busy picture may need the lower quality to fit into its segment.
    for (const int quality : {85, 70}) {
        const QByteArray both =
            picturepreview::embed(jpeg, image.size(), encoded(preview, quality));
        // An empty result means the preview did not fit; the next, lower quality is tried, and
        // after 70 the JPEG is kept without a preview.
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
        // The painter ends with its scope, so the drawing is finished before opaque is encoded.
        QPainter painter(&opaque);
        painter.drawImage(0, 0, image);
    }
    const QByteArray jpeg = encoded(opaque, jpegQuality);
    // A failed encoding stays empty, which savePicture reports as a failure.
    return jpeg.isEmpty() ? jpeg : withPreview(opaque, jpeg, shown);
}

bool isRegularFile(const QString &path) {
    struct stat st;
    // lstat does not follow links, so a link, even to a regular file, counts as not regular.
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// Whether the file at `path` holds exactly `bytes`: a network share or a
// failing stick may have taken them in without keeping them.
bool readsBack(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll() == bytes;
}
} // namespace

QString existingFile(const PictureLibrary &library, const QString &folder, const QString &word) {
    const QString wanted = folded(word + QStringLiteral(".jpg"));
    // Hidden and system entries, folders and links are listed too, so anything that holds the name
    // is found, not only regular files.
    const QStringList entries =
        QDir(library.resolve(folder))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        // With folded names, Hund.JPG is found for the word hund.
        if (folded(entry) == wanted)
            return entry;
    }
    return {};
}

QImage fitted(const QImage &image) {
    // A picture within maxSide on both sides comes back unchanged; 2048×1536 comes back 1024×768.
    if (image.width() <= maxSide && image.height() <= maxSide)
        return image;
    return image.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

SaveOutcome savePicture(const PictureLibrary &library, const QString &folder, const QString &word,
                        const QImage &image, const QString &mayReplace) {
    using Kind = SaveOutcome::Kind;
    const QString dir = library.resolve(folder);
    const QString newName = word + QStringLiteral(".jpg");
    // A missing folder is reported with the sentence for ENOENT.
    if (!QFileInfo(dir).isDir())
        return {Kind::Failed, newName, cause(ENOENT, dir, newName)};
    // Reading and searching the folder are needed to look for other spellings of the word before
    // writing.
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
    // A link or folder under the word's name is refused even when mayReplace names it, since this
    // test comes first.
    if (!existing.isEmpty() && !isRegularFile(QDir(dir).filePath(existing)))
        return refusal(existing);
    // A file of the word other than mayReplace, such as Hund.JPG when mayReplace is empty, comes
    // back as Exists in its own spelling, for the caller to decide on.
    if (!existing.isEmpty() && existing != mayReplace)
        return {Kind::Exists, existing, {}};

    // Backgrounds carry a preview of backgroundShown, everything else one of wordPictureShown.
    const bool background = dir == library.resolve(PictureLibrary::backgroundFolder);
    const QByteArray bytes =
        jpegBytes(fitted(image),
                  background ? picturepreview::backgroundShown : picturepreview::wordPictureShown);
    if (bytes.isEmpty())
        return {Kind::Failed, newName,
                QStringLiteral("Das Bild konnte nicht als JPEG-Datei verpackt werden.")};
    // A replacement keeps the spelling of the file it replaces: replacing Hund.JPG for the word
    // hund writes Hund.JPG.
    const QString finalName = existing.isEmpty() ? newName : existing;
    LinkSafeFile file(QDir(dir).filePath(finalName), filemodes::inFolder(dir));
    // The temporary name comes from leftovers, which removeStaleTemporaries also uses to clear
    // what killed saves left behind.
    file.setTemporaryName(leftovers::newSaveName());
    // A new word only takes a free name: another program may have been
    // quicker.
    file.setReplacing(existing.isEmpty() ? LinkSafeFile::Replacing::Nothing
                                         : LinkSafeFile::Replacing::RegularFile);
    const auto failed = [&]() -> SaveOutcome {
        switch (file.failure()) {
        // Another program took the name first: the file now there is reported, or the name itself
        // when the search finds none.
        case LinkSafeFile::Failure::TargetExists: {
            const QString inTheWay = existingFile(library, folder, word);
            return {Kind::Exists, inTheWay.isEmpty() ? finalName : inTheWay, {}};
        }
        case LinkSafeFile::Failure::Link:
        case LinkSafeFile::Failure::Directory:
        case LinkSafeFile::Failure::NotRegularFile:
            return refusal(finalName);
        case LinkSafeFile::Failure::System:
            return {Kind::Failed, finalName, cause(file.systemError(), dir, finalName)};
        default:
            return {Kind::Failed, finalName, file.errorString()};
        }
    };
    // A short write counts as a failure too.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return failed();
    // The temporary file is checked, not the final name, so a bad copy is dropped before it
    // replaces anything.
    if (!readsBack(file.temporaryPath(), bytes)) {
        file.cancelWriting();
        return {Kind::Failed, newName,
                QStringLiteral("Das Bild ließ sich im Ordner %1 nicht fehlerfrei zurücklesen.")
                    .arg(quoted(dir))};
    }
    // Another spelling of the word may have appeared since the question.
    if (const QString appeared = existingFile(library, folder, word);
        existing.isEmpty() && !appeared.isEmpty()) {
        // Only a new word is checked again; the written file is dropped and the other spelling is
        // reported.
        file.cancelWriting();
        return {Kind::Exists, appeared, {}};
    }
    // A failed commit is sorted by the same failed() as a failed open.
    if (!file.commit())
        return failed();
    return {Kind::Saved, finalName, {}};
}

QString removeFile(const QString &path) {
    // unlink removes a link itself, never its target.
    if (::unlink(QFile::encodeName(path).constData()) == 0)
        return {};
    // errno is kept at once, before QFileInfo's calls can change it.
    const int error = errno;
    const QFileInfo info(path);
    // A file someone else removed meanwhile is gone all the same.
    if (!info.exists() && !info.isSymLink())
        return {};
    // Here the entry is still there, a dangling link included, since isSymLink catches what
    // exists() misses, so the cause is reported.
    return QStringLiteral("Die Datei %1 konnte nicht gelöscht werden. %2")
        .arg(quoted(info.fileName()), cause(error, info.absolutePath(), info.fileName()));
}

void removeStaleTemporaries(const PictureLibrary &library, const QDateTime &now) {
    // Every save target's folder is swept, all judged against the same `now`.
    for (const SaveTarget &target : savetargets::all())
        leftovers::removeStale(library.resolve(target.folder), now);
}

} // namespace libraryfiles
