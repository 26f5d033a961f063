#pragma once

#include "records.h"
#include "resultsreader.h"

#include <QHash>
#include <QList>

// Where a word stands for one child: three boxes, as a lesson a week suits.
// A word answered wrongly, given up or solved only after the hint goes to
// box 1; a right answer at the first try moves it one box up, at most once
// a day; from box 3 such an answer on another day marks it learned. A word
// met for the first time and answered right at once starts in box 3.
struct WordBox {
    // 1 to 3; 0 for a word not met.
    int box = 0;
    bool learned = false;
    // The day (Julian day, local time) it last moved up; 0 when never.
    qint64 movedUpDay = 0;
    // When it came into its box (ms since the epoch): the oldest go first.
    qint64 sinceMs = 0;
};

enum class WordOutcome { RightAtFirstTry, NotAtFirstTry };

// The box after one answer on `day`, given at `atMs`.
WordBox nextBox(const WordBox &before, WordOutcome outcome, qint64 day, qint64 atMs);

// A word in a language: "de" or "en".
struct WordKey {
    QString language;
    QString word;
    friend bool operator==(const WordKey &a, const WordKey &b) {
        return a.language == b.language && a.word == b.word;
    }
};
inline size_t qHash(const WordKey &key, size_t seed = 0) {
    return qHashMulti(seed, key.language, key.word);
}

// Local days of answer times. Answers come in time order, mostly many on a
// day, and turning a time into a local date is slow: the day last met is
// kept with its bounds.
class LocalDays {
public:
    qint64 dayOf(qint64 atMs);

private:
    qint64 m_day = 0;
    qint64 m_startMs = 0;
    qint64 m_endMs = 0;
};

// One word's answers of one child so far.
struct WordTrack {
    WordBox box;
    int tries = 0;
    int right = 0;
    int wrong = 0;
    int gaveUp = 0;
    // The days it was last answered and last missed (wrong or given up).
    qint64 answeredDay = 0;
    qint64 missedDay = 0;
};

// What one answer was for its word.
struct AnswerStep {
    // The word's first answer that day.
    bool firstOfDay = false;
    // Right, without the hint, and not missed before that day.
    bool atFirstTry = false;
};

// Adds an answer given on `day` to its word's track, boxes and counts alike.
AnswerStep track(WordTrack &word, const AnswerRecord &answer, qint64 day);

// Replays one child's answers, oldest first, into the child's boxes.
QHash<WordKey, WordBox> boxesOf(const QList<const AnswerRecord *> &answersOldestFirst,
                                LocalDays &days);

// The words of boxes 1 and 2 in `language`, box 1 first, the oldest first.
QList<QString> hardWords(const QHash<WordKey, WordBox> &boxes, const QString &language);

// A child's hard words as a practice round: the language with more of them
// (German when both have as many), up to `most` words of it, box 1 first.
struct HardWordsOffer {
    QString language;
    // All hard words of that language: what the start screen counts.
    int count = 0;
    QList<QString> words;
};
// Empty language when the child has fewer than `minimum` in both.
HardWordsOffer hardWordsOffer(const MergedResults &results, const QString &childId, int minimum = 5,
                              int most = 10);
