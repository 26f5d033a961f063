#include "letterpictures.h"

#include "drawnletter.h"
#include "picturelibrary.h"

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
        Entry &e = entry(letter.front());
        if (e.exists && !e.decoded) {
            if (const Picture p = m_library.load(PictureLibrary::letterPath(letter), m_bound))
                e.image = *p;
            e.decoded = true;
        }
        // A copy shares the pixels but is an object of its own.
        if (!e.image.isNull())
            return makePicture(e.image);
    }
    // Drawn like the letter pictures: capitals, so it does not stand out and
    // give the answer away.
    return drawnLetter(letter == QStringLiteral("ß") ? letter : letter.toUpper());
}
