/*
 * Picks one class's rows out of every computer's merged results, dropping answers and level ends
 * recorded under any other class name.
 */
#include "results.h"

MergedResults Results::readClass(const QString &className) {
    MergedResults merged = readAll();
    const auto otherClass = [&](const auto &row) { return row.who.className != className; };
    merged.answers.removeIf([&](const AnswerRow &row) { return otherClass(row.answer); });
    merged.levelEnds.removeIf([&](const LevelEndRow &row) { return otherClass(row.end); });
    return merged;
}
