#pragma once

#include <QList>
#include <QString>

class PictureLibrary;

// The library's pairing file: which German word and which English word
// stand for the same picture ("Hund = dog", one pair a line, "#" comments).
namespace wordpairs {

// "Pics\Wortpaare.txt"
extern const QString fileName;

struct Pair {
    QString german;
    QString english;
    // Relative paths of the two pictures; empty until matched against a library.
    QString germanPicture;
    QString englishPicture;
};

struct Reading {
    QList<Pair> pairs;
    // Lines that were broken, repeated or named a word without a playable picture.
    int skipped = 0;
};

// The pairs of a file's text; comments and blank lines are not counted as
// skipped, broken lines and repeated pairs are.
Reading parse(const QString &text);

// Keeps the pairs whose two words have a playable picture in the library's
// German and English level folders (found without regard to case, written
// as the file is named); the others are counted as skipped.
Reading matched(const Reading &reading, const PictureLibrary &library);

// The playable pairs of the library's pairing file; skipped lines go to the log.
Reading load(const PictureLibrary &library);

// The line a pair is written as.
QString line(const QString &german, const QString &english);

// Adds one pair at the end of the library's pairing file, every other byte
// kept; the file is replaced in one step. A pair already there is not
// written twice. An empty string, or a German
// sentence naming why nothing was written.
QString append(const PictureLibrary &library, const QString &german, const QString &english);

} // namespace wordpairs
