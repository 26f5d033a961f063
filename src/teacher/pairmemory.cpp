/*
 * Keeps the last save of each language; a save whose source file matches the other language's last
 * save yields the German–English word pair.
 */
#include "pairmemory.h"

std::optional<PairMemory::Pair> PairMemory::saved(const QString &sourceFile,
                                                  std::optional<Language> language,
                                                  const QString &word) {
    // Nothing is recorded then, so the earlier saves stay in place for a later match.
    if (sourceFile.isEmpty() || !language)
        return std::nullopt;
    const bool german = *language == Language::German;
    (german ? m_german : m_english) = {sourceFile, word};
    const Save &other = german ? m_english : m_german;
    if (other.sourceFile != sourceFile)
        return std::nullopt;
    return german ? Pair{word, other.word} : Pair{other.word, word};
}
