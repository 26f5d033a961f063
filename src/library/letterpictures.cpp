#include "letterpictures.h"

#include "drawnletter.h"
#include "picturelibrary.h"

#include <QFile>

namespace {
// The program's own letters are drawn at the size they are shown at, never a
// small picture enlarged; a letter of the school's own is shown as it is.
bool isOwnLetterFile(const QString &path, const QString &letter) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.size() < 1024 * 1024 &&
           isOwnLetterPicture(letter, file.readAll());
}
} // namespace

LetterPictures::LetterPictures(const PictureLibrary &library, QSize bound)
    : m_library(library)
    , m_bound(bound) {}

LetterPictures::Entry &LetterPictures::entry(QChar letter) {
    auto it = m_entries.find(letter);
    if (it == m_entries.end()) {
        Entry e;
        e.exists = m_library.isFile(PictureLibrary::letterPath(QString(letter)));
        it = m_entries.insert(letter, e);
    }
    return it.value();
}

bool LetterPictures::exists(QChar letter) {
    return entry(letter).exists;
}

bool LetterPictures::isPlayableFile(const QString &fileName) {
    return PictureLibrary::isPlayableFile(fileName, [this](QChar c) { return exists(c); });
}

Picture LetterPictures::picture(const QString &letter) {
    if (letter.size() == 1) {
        Entry &e = read(letter);
        // A copy shares the pixels but is an object of its own.
        if (!e.image.isNull())
            return makePicture(e.image);
    }
    // Drawn like the letter pictures, so it does not stand out and give the
    // answer away.
    return drawnLetter(letter, m_bound);
}

PictureMaker LetterPictures::maker(const QString &letter) {
    // Only a letter of the school's own is a picture that cannot be drawn.
    if (letter.size() == 1) {
        const Entry &e = read(letter);
        if (!e.image.isNull() && !e.own)
            return {};
    }
    return drawnLetterMaker(letter);
}

LetterPictures::Entry &LetterPictures::read(const QString &letter) {
    Entry &e = entry(letter.front());
    if (e.exists && !e.decoded) {
        const QString path = m_library.resolve(PictureLibrary::letterPath(letter));
        e.own = isOwnLetterFile(path, letter);
        const Picture p = e.own ? drawnLetter(letter, m_bound) : loadPictureFile(path, m_bound);
        if (p)
            e.image = *p;
        e.decoded = true;
    }
    return e;
}

ReadLetter readLetterPicture(const PictureLibrary &library, const QString &letter, QSize pixels,
                             qreal pixelRatio) {
    const QString path = library.resolve(PictureLibrary::letterPath(letter));
    if (isOwnLetterFile(path, letter))
        return {pixels.isValid() ? drawnLetter(letter, pixels) : drawnLetterFor(letter, pixelRatio),
                drawnLetterMaker(letter)};
    return {loadPictureFile(path, pixels), fileMaker(path)};
}
