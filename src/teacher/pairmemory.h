#pragma once

#include "app/language.h"

#include <QString>
#include <optional>

// Remembers, per language, the source file and word of the last picture the
// teacher saved; one source file saved under a German and an English word
// makes a word pair.
class PairMemory {
public:
    struct Pair {
        QString german;
        QString english;
    };

    // Notes a save; the pair it completes, if the other language's last
    // save came from the same file.
    std::optional<Pair> saved(const QString &sourceFile, std::optional<Language> language,
                              const QString &word);

private:
    struct Save {
        QString sourceFile;
        QString word;
    };
    Save m_german;
    Save m_english;
};
