#pragma once

#include "classlist.h"
#include "resultsreader.h"
#include "wordboxes.h"

#include <QDate>

#include <optional>

// What the teacher's overview shows, computed from the merged results of
// every computer: pure functions, no window.

// One language's levels of one child.
struct LevelsDone {
    // Levels completed (each completion counts).
    int completed = 0;
    // The best time of a completed level, in seconds.
    std::optional<int> bestSeconds;
};

struct ChildRow {
    Child child;
    // As the class shows the name: "Lena", "Lena (2)".
    QString label;
    // When the child last answered; 0: "noch nicht gespielt".
    qint64 lastPlayedMs = 0;
    LevelsDone german;
    LevelsDone english;
    int answers = 0;
    // Share of words answered right at the first try, 0-100; empty
    // without answers.
    std::optional<int> rightAtFirstTryPercent;
    int wordsLearned = 0;
    // The child's five hardest words, the hardest first ("Hund", "dog").
    QStringList hardest;
};

struct WordRow {
    WordKey key;
    WordTrack track;
};

// Right at the first try in one week (Monday to Sunday).
struct WeekPoint {
    QDate monday;
    int answers = 0;
    int rightAtFirstTryPercent = 0;
};

// A level or round played in one go: its answers until its end.
struct SessionRow {
    qint64 startMs = 0;
    Played where;
    int answers = 0;
    int right = 0;
    // Completed, lost, or left before its end.
    enum class End { Complete, Lost, Left } end = End::Left;
    int seconds = 0;
};

struct ChildPage {
    ChildRow row;
    QList<WeekPoint> weeks;
    // Every word the child met, by language, then word.
    QList<WordRow> words;
    // The last ten sessions, the newest first.
    QList<SessionRow> sessions;
};

struct HardWord {
    WordKey key;
    // Children who answered it wrongly or gave it up at least once.
    int childrenWrong = 0;
    // Children who met it.
    int childrenMet = 0;
};

class ClassOverview {
public:
    // Sorts the class's rows out of `results` once; the rest is computed
    // from them.
    ClassOverview(const MergedResults &results, const SchoolClass &schoolClass);

    // One row per child of the class, in the class's order.
    QList<ChildRow> rows() const;
    // The page of one child of the class; an empty page for an unknown id.
    ChildPage childPage(const QString &childId) const;
    // The words most often wrong across the class, the most first.
    QList<HardWord> hardWords(int most = 20) const;

private:
    struct ChildData;
    ChildRow rowOf(const ShownChild &shown, const ChildData &data) const;

    // A copy shares the lists of the results; the children point into it.
    const MergedResults m_results;
    SchoolClass m_class;
    QHash<QString, std::shared_ptr<ChildData>> m_children;
};

// The tables as written to CSV and printed: a heading row first, dates as
// TT.MM.JJJJ.
QList<QStringList> classTable(const QList<ChildRow> &rows);
QList<QStringList> wordTable(const ChildPage &page);
QList<QStringList> hardWordTable(const QList<HardWord> &words);
// The sessions: date, time, language, level or round, answers, right, end, time.
QList<QStringList> sessionTable(const QList<SessionRow> &sessions);
// "Deutsch" or "Englisch".
QString languageName(const QString &code);
// A day as the tables and their printed headers give it: TT.MM.JJJJ.
QString dayText(qint64 ms);
