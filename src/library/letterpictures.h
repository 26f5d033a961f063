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
    // be read. The program's own letters are drawn for the bound.
    Picture picture(const QString &letter);
    // Draws the letter anew for a larger size; none for a letter picture of
    // the school's own.
    PictureMaker maker(const QString &letter);

private:
    struct Entry {
        bool exists = false;
        bool decoded = false;
        bool own = false;
        QImage image; // null when the letter's file cannot be read
    };
    Entry &entry(QChar letter);
    Entry &read(const QString &letter);

    const PictureLibrary m_library;
    QSize m_bound;
    QHash<QChar, Entry> m_entries;
};

// A letter's picture and how to make it anew for a box shown larger than
// it: drawn, or decoded again from the school's file.
struct ReadLetter {
    Picture picture;
    PictureMaker maker;
};

// The library's picture of `letter`, decoded for `pixels`; null when it is
// missing or unreadable. The program's own letter is drawn instead: into
// `pixels`, or without them at its picture's size for a screen of
// `pixelRatio` device pixels to a pixel.
ReadLetter readLetterPicture(const PictureLibrary &library, const QString &letter, QSize pixels,
                             qreal pixelRatio = 1);
