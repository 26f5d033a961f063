#pragma once

#include <QString>

// Where an answer was given: a level of a language, or a round.
struct Played {
    enum class Kind { Level, Practice, Translation };
    // "de" or "en": the language of the words the child spelled.
    QString language;
    Kind kind = Kind::Level;
    // 1 to 3 for a level, else 0.
    int level = 0;
};

// Who answered: a child of the class list. A guest is never recorded.
struct Answerer {
    QString childId;
    QString className;
};

// One answer of a named child, as the game hands it over.
struct AnswerRecord {
    Answerer who;
    Played where;
    // Wall-clock time, ms since the epoch.
    qint64 atMs = 0;
    QString word;
    // The letters the child placed, in the row's order.
    QString placed;
    bool right = false;
    // Since the picture was chosen.
    int seconds = 0;
    // The child heard the word before answering.
    bool hint = false;
    bool gaveUp = false;
};

// How a level or round ended.
struct LevelEndRecord {
    Answerer who;
    Played where;
    qint64 atMs = 0;
    bool complete = false;
    int seconds = 0;
    int livesLeft = 0;
};

// "Level 1", "Üben" or "Übersetzen": how a place is named in tables.
QString playedName(const Played &where);
