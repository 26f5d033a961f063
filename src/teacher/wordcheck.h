#pragma once

#include "app/language.h"

#include <QString>
#include <QStringList>
#include <optional>

class PictureLibrary;
struct SaveTarget;

// Checks of a typed word before it becomes a file name and a word of the
// game. Each returns German text saying what is wrong, or the empty text
// when the word passes.
namespace wordcheck {

// The word's characters as a reader sees them: an emoji or a letter with a
// combining accent is one character of several code units.
QStringList characters(const QString &word);

// Anything that would write outside the target folder or that a file name
// cannot hold, on this system or on Windows. The empty word passes.
QString unsafe(const QString &word);

// Why the game could never play the word, as the word check shows it: "zu
// lang (15 Buchstaben, höchstens 13)", or the first character, whole, that
// has no letter picture.
QString unplayable(const QString &word, const PictureLibrary &library);

// A question about the first letter's case in a folder of that language:
// English words in lower case, German nouns with a capital. None for a
// folder of no language.
QString caseHint(const QString &word, std::optional<Language> language);

// What to know before `word` is saved into `target`, one sentence each: the
// case hint for the target's language, and the other levels of that
// language that have the word already, in any case ("„Ente“ gibt es schon in
// Deutsch L1."). None of them keeps the word from being saved.
QStringList notes(const QString &word, const SaveTarget &target, const PictureLibrary &library);

struct Verdict {
    QString text;          // "4 Buchstaben: passt", or what is wrong
    bool playable = false; // a word the game can show; false for the empty word
};

// What the game will make of the word.
Verdict check(const QString &word, const PictureLibrary &library);

} // namespace wordcheck
