#pragma once

#include "picture.h"
#include "picturelibrary.h"

#include <QHash>
#include <QImage>
#include <QSize>

// The letter pictures of one level, looked up and decoded once per letter.
// Every call of picture() hands out a picture object of its own, so two
// tiles with the same letter stay apart. Keeps a copy of the library's
// place, so that it can be made on one thread and used on another.
class LetterPictures {
public:
    LetterPictures(const PictureLibrary &library, QSize bound);

    bool exists(QChar letter);
    // The library's rule for a playable file, with the letters looked up once.
    bool isPlayableFile(const QString &fileName);
    // The letter's picture, or the letter drawn as text when its file cannot
    // be read.
    Picture picture(const QString &letter);

private:
    struct Entry {
        bool exists = false;
        bool decoded = false;
        QImage image;
    };
    Entry &entry(QChar letter);

    const PictureLibrary m_library;
    QSize m_bound;
    QHash<QChar, Entry> m_entries;
};
