/*
 * Maps the library's backslash paths onto real files whose names may differ in case or Unicode
 * form, and decides which picture files are playable. resolve() underlies every lookup here.
 * isPlayableFile() holds the rule shared with LetterPictures: a name of at least four characters
 * whose word, the name without its last four characters, is no longer than maxWordLength and has a
 * letter picture for each character.
 */
#include "picturelibrary.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>

const QString PictureLibrary::topFolder = QStringLiteral("Pics");
const QString PictureLibrary::backgroundFolder = QStringLiteral("Pics\\Hintergrundbilder");
const QString PictureLibrary::letterFolder = QStringLiteral("Pics\\Buchstaben");
const QString PictureLibrary::lettuceFolder = QStringLiteral("Pics\\Salatköpfe");

PictureLibrary::PictureLibrary(QString rootDir)
    : m_root(std::move(rootDir)) {}

namespace {
// File names may come in either Unicode normal form (copied from other
// systems); compare them folded and composed.
QString folded(const QString &name) {
    return name.normalized(QString::NormalizationForm_C).toCaseFolded();
}
} // namespace

// Walks the path part by part: an exact name that exists is taken as is; otherwise the folder's
// entries are searched for one equal after folding. When none matches, the part stays as written,
// so the result names a missing path. "Pics\Buchstaben\a.gif" can thus find
// "pics/buchstaben/A.GIF".
QString PictureLibrary::resolve(const QString &relativePath) const {
    QString current = m_root;
    const QStringList parts = QString(relativePath)
                                  .replace(QLatin1Char('\\'), QLatin1Char('/'))
                                  .split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const QString exact = current + QLatin1Char('/') + part;
        // "." and ".." pass without a search; cleanPath settles them at the end.
        if (part == QLatin1String(".") || part == QLatin1String("..") || QFileInfo::exists(exact)) {
            current = exact;
            continue;
        }
        const QString wanted = folded(part);
        QString match;
        const QStringList entries = QDir(current).entryList(QDir::AllEntries | QDir::Hidden |
                                                            QDir::System | QDir::NoDotAndDotDot);
        for (const QString &entry : entries) {
            if (folded(entry) == wanted) {
                match = entry;
                break;
            }
        }
        current += QLatin1Char('/') + (match.isEmpty() ? part : match);
    }
    return QDir::cleanPath(current);
}

bool PictureLibrary::isFile(const QString &relativePath) const {
    return QFileInfo(resolve(relativePath)).isFile();
}

bool PictureLibrary::isDir(const QString &relativePath) const {
    return QFileInfo(resolve(relativePath)).isDir();
}

QStringList PictureLibrary::listFiles(const QString &relativeFolder) const {
    QDir dir(resolve(relativeFolder));
    if (!dir.exists())
        return {};
    return dir.entryList(QDir::Files | QDir::Readable, QDir::Name);
}

Picture PictureLibrary::load(const QString &relativePath, const QSize &bound) const {
    return loadPictureFile(resolve(relativePath), bound);
}

// Drops the last four characters, the extension such as ".jpg"; a shorter name gives an empty
// word.
QString PictureLibrary::wordOf(const QString &fileName) {
    return fileName.left(qMax(0, fileName.size() - 4));
}

QString PictureLibrary::letterPath(const QString &letter) {
    return letterFolder + QLatin1Char('\\') + letter + QStringLiteral(".gif");
}

QString PictureLibrary::join(const QString &folder, const QString &name) {
    return folder + QLatin1Char('\\') + name;
}

bool PictureLibrary::isPlayableFile(const QString &fileName,
                                    const std::function<bool(QChar)> &hasLetterPicture) {
    const QString word = wordOf(fileName);
    return fileName.size() >= 4 && word.size() <= maxWordLength &&
           std::all_of(word.begin(), word.end(), hasLetterPicture);
}

// Each letter is looked up on disk again on every call; LetterPictures keeps the same check once
// per letter.
bool PictureLibrary::isPlayable(const QString &word) const {
    return isPlayableFile(word + QStringLiteral(".jpg"),
                          [this](QChar c) { return isFile(letterPath(QString(c))); });
}

QStringList PictureLibrary::playableFiles(const QString &relativeFolder) const {
    QStringList files;
    for (const QString &file : listFiles(relativeFolder)) {
        // An empty word, as from ".jpg", would pass isPlayable with no letters to check, so it is
        // left out.
        if (!wordOf(file).isEmpty() && isPlayable(wordOf(file)))
            files << file;
    }
    return files;
}
