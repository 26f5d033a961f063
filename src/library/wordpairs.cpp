/*
 * Reads the pairing file into pairs and keeps only the pairs where both the German and the English
 * word name a playable picture; it can also add one pair to the file. parse turns text into
 * trimmed "german = english" pairs and counts broken or repeated lines. matched looks each word up
 * in a case-folded map built from the three level folders of each language. load chains the two
 * over the file read as UTF-8. append parses the current bytes again to avoid writing a duplicate,
 * then writes the whole file anew through writeLinkSafe.
 */
#include "wordpairs.h"

#include "librarylog.h"
#include "picturelibrary.h"
#include "sharedfiles/filemodes.h"
#include "sharedfiles/linksafefile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace wordpairs {

const QString fileName = QStringLiteral("Pics\\Wortpaare.txt");

namespace {

const QChar separator = QLatin1Char('=');

// Case-folding both sides makes "Hund = dog" and "hund = DOG" one pair. The separator cannot occur
// inside a side, because lines are split on it, so "ab"+"c" and "a"+"bc" stay apart.
QString key(const QString &german, const QString &english) {
    return german.toCaseFolded() + separator + english.toCaseFolded();
}

// Case-folded word -> relative path of its picture, over the three level
// folders of one language.
QHash<QString, QString> picturesOf(const PictureLibrary &library, QChar language) {
    QHash<QString, QString> pictures;
    // When two files fold to the same word, insert keeps the one read last, so Level3 wins over
    // Level1.
    for (int level = 1; level <= 3; ++level) {
        const QString folder = QStringLiteral("Pics\\Bilder%1\\Level%2").arg(language).arg(level);
        for (const QString &file : library.playableFiles(folder))
            pictures.insert(PictureLibrary::wordOf(file).toCaseFolded(),
                            PictureLibrary::join(folder, file));
    }
    return pictures;
}

} // namespace

Reading parse(const QString &text) {
    Reading reading;
    QSet<QString> seen;
    // Lines are split on '\n' alone; trimmed() also drops the '\r' of a CRLF line.
    for (const QString &raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // "a = b = c" gives three sides and is skipped; "a" alone gives one side, and value(1)
        // returns an empty string instead of going out of range.
        const QStringList sides = line.split(separator);
        const QString german = sides.value(0).trimmed();
        const QString english = sides.value(1).trimmed();
        // Only the first occurrence of a pair is kept; each later repeat counts as skipped.
        if (sides.size() != 2 || german.isEmpty() || english.isEmpty() ||
            seen.contains(key(german, english))) {
            ++reading.skipped;
            continue;
        }
        seen.insert(key(german, english));
        reading.pairs.append({german, english, QString(), QString()});
    }
    return reading;
}

Reading matched(const Reading &reading, const PictureLibrary &library) {
    const QHash<QString, QString> german = picturesOf(library, QLatin1Char('D'));
    const QHash<QString, QString> english = picturesOf(library, QLatin1Char('E'));
    Reading result;
    result.skipped = reading.skipped;
    // The pair is taken by value, so it can be filled in without touching `reading`.
    for (Pair pair : reading.pairs) {
        pair.germanPicture = german.value(pair.german.toCaseFolded());
        pair.englishPicture = english.value(pair.english.toCaseFolded());
        // One missing picture drops the pair: "Hund = dog" with Hund.gif present but no dog
        // picture adds 1 to skipped.
        if (pair.germanPicture.isEmpty() || pair.englishPicture.isEmpty()) {
            ++result.skipped;
            continue;
        }
        // The words as the pictures are named: that is what the child spells.
        pair.german = PictureLibrary::wordOf(pair.germanPicture.section(QLatin1Char('\\'), -1));
        pair.english = PictureLibrary::wordOf(pair.englishPicture.section(QLatin1Char('\\'), -1));
        result.pairs.append(pair);
    }
    return result;
}

Reading load(const PictureLibrary &library) {
    QFile file(library.resolve(fileName));
    // A missing or unreadable file gives an empty Reading with skipped 0, so nothing is logged.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const Reading reading = matched(parse(QString::fromUtf8(file.readAll())), library);
    if (reading.skipped > 0)
        qCWarning(lcLibrary,
                  "Wortpaare: übersprungene Zeilen (fehlerhaft, doppelt oder ohne spielbares "
                  "Bild): %d",
                  reading.skipped);
    return reading;
}

QString line(const QString &german, const QString &english) {
    return german + QStringLiteral(" = ") + english;
}

QString append(const PictureLibrary &library, const QString &german, const QString &english) {
    const QString path = library.resolve(fileName);
    QByteArray bytes;
    QFile old(path);
    // With no file yet, bytes stay empty and the new pair becomes the only line.
    if (old.exists()) {
        if (!old.open(QIODevice::ReadOnly))
            return QStringLiteral("Die Datei %1 konnte nicht gelesen werden.").arg(path);
        bytes = old.readAll();
        old.close();
    }
    // Compared against the parsed pairs, not the matched ones, so a pair already in the file is
    // not written again even when it has no picture.
    for (const Pair &known : parse(QString::fromUtf8(bytes)).pairs) {
        if (key(known.german, known.english) == key(german, english))
            return QString();
    }
    // Without this newline the new pair would be glued onto the last line.
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        bytes += '\n';
    bytes += line(german, english).toUtf8() + '\n';
    if (const QString why = writeLinkSafe(path, bytes, filemodes::inFolder(QFileInfo(path).path()));
        !why.isEmpty())
        return QStringLiteral("Das Wortpaar konnte nicht gespeichert werden. %1").arg(why);
    return QString();
}

} // namespace wordpairs
