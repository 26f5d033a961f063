/*
 * Checks a typed word in stages before it is saved as a picture's file name. unsafe refuses path
 * separators, runs of dots, invisible controls, characters Windows forbids and Windows device
 * names. unplayable refuses words over the library's length limit or with a character lacking a
 * letter picture. check runs the two stages in that order and reports the first problem, or else
 * the letter count. notes adds hints that never block saving: the capitalisation for the target's
 * language, and other levels of that language that already hold the word.
 */
#include "wordcheck.h"

#include "library/picturelibrary.h"
#include "quoting.h"
#include "savetargets.h"

#include <QTextBoundaryFinder>

namespace wordcheck {

using quoting::quoted;

namespace {
bool isReservedOnWindows(const QString &word) {
    static const QStringList devices = {
        QStringLiteral("CON"),  QStringLiteral("PRN"),  QStringLiteral("AUX"),
        QStringLiteral("NUL"),  QStringLiteral("COM1"), QStringLiteral("COM2"),
        QStringLiteral("COM3"), QStringLiteral("COM4"), QStringLiteral("COM5"),
        QStringLiteral("COM6"), QStringLiteral("COM7"), QStringLiteral("COM8"),
        QStringLiteral("COM9"), QStringLiteral("LPT1"), QStringLiteral("LPT2"),
        QStringLiteral("LPT3"), QStringLiteral("LPT4"), QStringLiteral("LPT5"),
        QStringLiteral("LPT6"), QStringLiteral("LPT7"), QStringLiteral("LPT8"),
        QStringLiteral("LPT9")};
    // The whole word is compared, ignoring case, so "con" is refused while "Konto" is not.
    return devices.contains(word, Qt::CaseInsensitive);
}

QString letterCount(qsizetype n) {
    // For example, "1 Buchstabe" for one letter and "4 Buchstaben" for four.
    return n == 1 ? QStringLiteral("1 Buchstabe") : QStringLiteral("%1 Buchstaben").arg(n);
}
} // namespace

QStringList characters(const QString &word) {
    QStringList out;
    // Each grapheme boundary after the start ends one character; an empty word has no further
    // boundary and yields an empty list.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, word);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        out << word.mid(start, finder.position() - start);
        start = finder.position();
    }
    return out;
}

QString unsafe(const QString &word) {
    if (word.contains(QLatin1Char('/')) || word.contains(QLatin1Char('\\')))
        return QStringLiteral("Das Wort darf keinen Schrägstrich (\u201E/\u201C oder "
                              "\u201E\\\u201C) enthalten.");
    // Two dots in a row are refused anywhere in the word, which also covers a ".." that would
    // climb out of the target folder.
    if (word.contains(QLatin1String("..")))
        return QStringLiteral("Das Wort darf keine zwei Punkte hintereinander enthalten.");
    // Checked per UTF-16 unit: a surrogate half is neither control nor format, so an emoji passes
    // here and is left to unplayable.
    for (const QChar c : word) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
            c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph)
            return QStringLiteral("Das Wort enthält ein unsichtbares Steuerzeichen.");
        if (QStringLiteral("<>:\"|?*").contains(c))
            return QStringLiteral("Das Zeichen %1 ist in Dateinamen nicht erlaubt.").arg(quoted(c));
    }
    // A leading dot hides the file from the game's listing.
    if (word.startsWith(QLatin1Char('.')))
        return QStringLiteral("Das Wort darf nicht mit einem Punkt beginnen.");
    // Windows drops a trailing dot or blank from file names, so such a word would be saved under
    // another name.
    if (word.endsWith(QLatin1Char('.')) || word.endsWith(QLatin1Char(' ')))
        return QStringLiteral("Das Wort darf nicht mit einem Punkt oder Leerzeichen enden.");
    if (isReservedOnWindows(word))
        return QStringLiteral("%1 ist unter Windows ein reservierter Name und kann kein "
                              "Dateiname sein.")
            .arg(quoted(word));
    return {};
}

QString unplayable(const QString &word, const PictureLibrary &library) {
    // The length counts UTF-16 units, not characters, so an emoji counts two towards
    // maxWordLength.
    if (word.size() > PictureLibrary::maxWordLength)
        return QStringLiteral("zu lang (%1, höchstens %2)")
            .arg(letterCount(word.size()))
            .arg(PictureLibrary::maxWordLength);
    for (const QString &c : characters(word)) {
        // Only a single-unit character can have a letter picture; the first longer one, such as e
        // with a combining accent, is reported whole.
        if (c.size() == 1 && library.isFile(PictureLibrary::letterPath(c)))
            continue;
        if (c == QLatin1String(" "))
            return QStringLiteral("das Leerzeichen hat kein Buchstabenbild");
        return QStringLiteral("%1 hat kein Buchstabenbild").arg(quoted(c));
    }
    return {};
}

QString caseHint(const QString &word, std::optional<Language> language) {
    if (word.isEmpty())
        return {};
    const QChar first = word.front();
    // A language that is not set compares unequal to both values, so a folder of no language gets
    // no hint.
    if (language == Language::English && first.isUpper())
        return QStringLiteral("Englische Wörter klein schreiben?");
    if (language == Language::German && first.isLower())
        return QStringLiteral("Deutsche Namenwörter groß schreiben?");
    return {};
}

QStringList notes(const QString &word, const SaveTarget &target, const PictureLibrary &library) {
    QStringList out;
    if (const QString hint = caseHint(word, target.language); !hint.isEmpty())
        out << hint;
    // After the case hint, an empty word or a folder without a language needs no search for
    // duplicates.
    if (word.isEmpty() || !target.language)
        return out;
    // The same as the library's file names: "Ente" and "ENTE" are one word.
    const auto folded = [](const QString &w) {
        return w.normalized(QString::NormalizationForm_C).toCaseFolded();
    };
    QStringList places;
    QString spelling;
    for (const SaveTarget &other : savetargets::all()) {
        // Only other folders of the same language are searched; the target folder itself is
        // skipped.
        if (other.language != target.language || other.folder == target.folder)
            continue;
        for (const QString &file : library.listFiles(other.folder)) {
            if (folded(PictureLibrary::wordOf(file)) == folded(word)) {
                places << QString::fromUtf8(other.place);
                // The first match's spelling is shown as it is stored; the break names each level
                // once, however many of its files match.
                if (spelling.isEmpty())
                    spelling = PictureLibrary::wordOf(file);
                break;
            }
        }
    }
    if (!places.isEmpty())
        out << QStringLiteral("%1 gibt es schon in %2.")
                   .arg(quoted(spelling), places.join(QStringLiteral(" und ")));
    return out;
}

Verdict check(const QString &word, const PictureLibrary &library) {
    if (word.isEmpty())
        return {};
    QString problem = unsafe(word);
    if (problem.isEmpty())
        problem = unplayable(word, library);
    if (!problem.isEmpty())
        return {problem, false};
    // Both stages passed; the empty word returned an empty text with playable false above.
    return {letterCount(word.size()) + QStringLiteral(": passt"), true};
}

} // namespace wordcheck
