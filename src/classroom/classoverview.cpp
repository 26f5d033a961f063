/*
 * Builds a teacher's overview of one class from merged results: a row per child, a page per child
 * with weeks, words and recent sessions, the words the class found hardest, and German text tables
 * for each. The constructor files every answer and level end under its child, skips the ids not on
 * the class list, then replays all children side by side; after that the overview is only read.
 * ChildData holds pointers into m_results, so it is valid only while the overview lives. rows,
 * childPage and hardWords derive their results from the replayed data on each call, and the table
 * functions turn those results into lists of strings, a header row first.
 */
#include "classoverview.h"

#include "duration.h"
#include "workers/pools.h"

#include <QDateTime>
#include <QSet>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>

namespace {
// Answers of one language and level in a row belong to one session unless
// this long passes between them.
constexpr qint64 sessionGapMs = 30 * 60 * 1000;

// Plays are the same place only when language, kind and level all match; any change starts a new
// session.
bool samePlace(const Played &a, const Played &b) {
    return a.language == b.language && a.kind == b.kind && a.level == b.level;
}

// Integer rounding half up: percent(2, 3) = (200 + 1) / 3 = 67, percent(1, 8) = 104 / 8 = 13. A
// whole of zero gives 0 instead of a division by zero.
int percent(int part, int whole) {
    return whole ? (part * 100 + whole / 2) / whole : 0;
}
} // namespace

struct ClassOverview::ChildData {
    // Into the overview's own (shared, never changed) copy of the results.
    QList<const AnswerRecord *> answers;
    QList<const LevelEndRecord *> ends;
    QHash<WordKey, WordRow> words;
    // Answers that were a word's first on a day, and of those the ones
    // right at the first try, by week.
    QMap<QDate, std::pair<int, int>> weeks;
    // Totals over all weeks, used for the child's overall percentage.
    int firstAnswers = 0;
    int rightAtFirstTry = 0;

    // Sorts the answers and ends and computes the rest from them.
    void replay();
};

ClassOverview::ClassOverview(const MergedResults &results, const SchoolClass &schoolClass)
    : m_results(results)
    , m_class(schoolClass) {
    // Only ids on the class list get data, so the lookups below drop results of anyone else.
    for (const Child &child : schoolClass.children)
        m_children.insert(child.id, std::make_shared<ChildData>());
    for (const AnswerRow &row : std::as_const(m_results.answers)) {
        if (auto found = m_children.constFind(row.answer.who.childId); found != m_children.cend())
            (*found)->answers.append(&row.answer);
    }
    for (const LevelEndRow &row : std::as_const(m_results.levelEnds)) {
        if (auto found = m_children.constFind(row.end.who.childId); found != m_children.cend())
            (*found)->ends.append(&row.end);
    }
    // Children are independent of each other: a class's year is replayed
    // side by side, on the pool of a read's parts, since the whole read may
    // wait here.
    QList<std::shared_ptr<ChildData>> children = m_children.values();
    // blockingMap returns only after every child is replayed. Each call writes only its own
    // ChildData and reads the results without changing them.
    QtConcurrent::blockingMap(pools::resultsParts(), children,
                              [](const std::shared_ptr<ChildData> &data) { data->replay(); });
}

void ClassOverview::ChildData::replay() {
    LocalDays days;
    // Stable sorts keep the recorded order of entries with the same millisecond.
    std::stable_sort(
        answers.begin(), answers.end(),
        [](const AnswerRecord *a, const AnswerRecord *b) { return a->atMs < b->atMs; });
    std::stable_sort(
        ends.begin(), ends.end(),
        [](const LevelEndRecord *a, const LevelEndRecord *b) { return a->atMs < b->atMs; });
    QHash<WordKey, WordTrack> tracks;
    for (const AnswerRecord *a : std::as_const(answers)) {
        const qint64 day = days.dayOf(a->atMs);
        // Each (language, word) pair has its own track, so a word in both languages is counted
        // apart. The day value is a Julian day, as fromJulianDay below shows.
        const AnswerStep step = track(tracks[{a->where.language, a->word}], *a, day);
        // Only a word's first answer of a day counts toward weeks and percentages; repeats that
        // day are skipped.
        if (!step.firstOfDay)
            continue;
        const QDate date = QDate::fromJulianDay(day);
        // Keyed by the Monday of the week: dayOfWeek is 1 for Monday to 7 for Sunday, so a
        // Thursday (4) goes back three days. The binding refers into the map, so the increments
        // land there.
        auto &[first, right] = weeks[date.addDays(1 - date.dayOfWeek())];
        ++first;
        ++firstAnswers;
        if (step.atFirstTry) {
            ++right;
            ++rightAtFirstTry;
        }
    }
    // Built after all answers are tracked, so each WordRow carries the final state.
    for (auto it = tracks.cbegin(); it != tracks.cend(); ++it)
        words.insert(it.key(), {it.key(), *it});
}

ChildRow ClassOverview::rowOf(const ShownChild &shown, const ChildData &data) const {
    ChildRow row;
    row.child = shown.child;
    row.label = shown.label;
    if (!data.answers.isEmpty())
        row.lastPlayedMs = data.answers.last()->atMs;
    if (!data.ends.isEmpty())
        row.lastPlayedMs = std::max(row.lastPlayedMs, data.ends.last()->atMs);
    for (const LevelEndRecord *endRecord : data.ends) {
        const LevelEndRecord &end = *endRecord;
        if (!end.complete || end.where.kind != Played::Kind::Level)
            continue;
        // Only completed levels count; any language other than "en" is counted as German.
        LevelsDone &done = end.where.language == QLatin1String("en") ? row.english : row.german;
        ++done.completed;
        // value_or seeds the first completed level with its own seconds, so min keeps it.
        done.bestSeconds = std::min(done.bestSeconds.value_or(end.seconds), end.seconds);
    }
    row.answers = int(data.answers.size());
    // Left unset without first answers, so a child who never played gets an empty cell, not 0.
    if (data.firstAnswers)
        row.rightAtFirstTryPercent = percent(data.rightAtFirstTry, data.firstAnswers);
    QList<WordRow> missed;
    for (const WordRow &word : data.words) {
        // Learned words are counted; unlearned ones with any wrong or given-up answer become
        // candidates for the hardest.
        if (word.track.box.learned)
            ++row.wordsLearned;
        else if (word.track.wrong + word.track.gaveUp > 0)
            missed.append(word);
    }
    std::sort(missed.begin(), missed.end(), [](const WordRow &a, const WordRow &b) {
        const int aMissed = a.track.wrong + a.track.gaveUp,
                  bMissed = b.track.wrong + b.track.gaveUp;
        // Lower box first, then more misses first (a and b swap in the middle), then the word: two
        // words in box 1 with 4 and 2 misses put the 4 first. The first five are taken.
        return std::tie(a.track.box.box, bMissed, a.key.word) <
               std::tie(b.track.box.box, aMissed, b.key.word);
    });
    for (const WordRow &word : missed.mid(0, 5))
        row.hardest.append(word.key.word);
    return row;
}

QList<ChildRow> ClassOverview::rows() const {
    QList<ChildRow> rows;
    // Rows follow shownChildren's order and labels; the dereference relies on the constructor
    // having made an entry for every child of the class.
    for (const ShownChild &shown : shownChildren(m_class))
        rows.append(rowOf(shown, *m_children.value(shown.child.id)));
    return rows;
}

ChildPage ClassOverview::childPage(const QString &childId) const {
    ChildPage page;
    const std::shared_ptr<ChildData> data = m_children.value(childId);
    // An id not in the class gives an empty page.
    if (!data)
        return page;
    for (const ShownChild &shown : shownChildren(m_class)) {
        if (shown.child.id == childId)
            page.row = rowOf(shown, *data);
    }
    // The map is ordered by date, so weeks come oldest first, each with the share right at the
    // first try.
    for (auto it = data->weeks.cbegin(); it != data->weeks.cend(); ++it)
        page.weeks.append({it.key(), it->first, percent(it->second, it->first)});
    page.words = data->words.values();
    std::sort(page.words.begin(), page.words.end(), [](const WordRow &a, const WordRow &b) {
        return std::tie(a.key.language, a.key.word) < std::tie(b.key.language, b.key.word);
    });

    // Answers and ends in time order: a session runs from its first answer
    // to the end of its level or round. The game records a level's last
    // answer and its end in the same millisecond: the answer counts first.
    QList<SessionRow> sessions;
    // The session still running, by index: appending may move the list.
    qsizetype open = -1;
    qint64 lastMs = 0;
    qsizetype e = 0;
    const auto closeWith = [&](const LevelEndRecord &end) {
        // An end matching the open session closes it; otherwise it becomes a session of its own,
        // starting at the end's time with no answers.
        if (open < 0 || !samePlace(sessions[open].where, end.where)) {
            sessions.append({end.atMs, end.where, 0, 0});
            open = sessions.size() - 1;
        }
        SessionRow &session = sessions[open];
        session.end = end.complete ? SessionRow::End::Complete : SessionRow::End::Lost;
        session.seconds = end.seconds;
        open = -1;
    };
    for (const AnswerRecord *answer : std::as_const(data->answers)) {
        const AnswerRecord &a = *answer;
        // Only ends strictly before the answer close here; an end in the same millisecond waits,
        // so the answer joins the session that end then closes.
        for (; e < data->ends.size() && data->ends[e]->atMs < a.atMs; ++e)
            closeWith(*data->ends[e]);
        // A new session starts when none is open, the place changes, or more than 30 minutes
        // passed since the previous answer: answers at 10:00 and 10:45 in one level make two
        // sessions.
        if (open < 0 || !samePlace(sessions[open].where, a.where) ||
            a.atMs - lastMs > sessionGapMs) {
            sessions.append({a.atMs, a.where, 0, 0});
            open = sessions.size() - 1;
        }
        ++sessions[open].answers;
        // A given-up answer never counts as right.
        if (a.right && !a.gaveUp)
            ++sessions[open].right;
        lastMs = a.atMs;
    }
    // Ends after the last answer still close or make sessions.
    for (; e < data->ends.size(); ++e)
        closeWith(*data->ends[e]);
    // The ten newest sessions, newest first.
    for (qsizetype i = sessions.size() - 1; i >= 0 && page.sessions.size() < 10; --i)
        page.sessions.append(sessions[i]);
    return page;
}

QList<HardWord> ClassOverview::hardWords(int most) const {
    QHash<WordKey, HardWord> words;
    for (const std::shared_ptr<ChildData> &data : m_children) {
        for (const WordRow &word : std::as_const(data->words)) {
            HardWord &hard = words[word.key];
            hard.key = word.key;
            ++hard.childrenMet;
            // Per word, how many children met it and how many missed it at least once; a word no
            // child missed is dropped below.
            if (word.track.wrong + word.track.gaveUp > 0)
                ++hard.childrenWrong;
        }
    }
    QList<HardWord> hard;
    for (const HardWord &word : std::as_const(words)) {
        if (word.childrenWrong > 0)
            hard.append(word);
    }
    std::sort(hard.begin(), hard.end(), [](const HardWord &a, const HardWord &b) {
        // The larger share first; of equal shares, the word more children missed.
        const qint64 left = qint64(a.childrenWrong) * b.childrenMet;
        const qint64 right = qint64(b.childrenWrong) * a.childrenMet;
        if (left != right)
            return left > right;
        return std::tie(b.childrenWrong, a.key.language, a.key.word) <
               std::tie(a.childrenWrong, b.key.language, b.key.word);
    });
    // mid returns all words when `most` exceeds their number.
    return hard.mid(0, most);
}

QString dayText(qint64 ms) {
    // Shown in the computer's local time.
    return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("dd.MM.yyyy"));
}

QString languageName(const QString &code) {
    // Any code other than "en" is named German.
    return code == QLatin1String("en") ? QStringLiteral("Englisch") : QStringLiteral("Deutsch");
}

QList<QStringList> classTable(const QList<ChildRow> &rows) {
    QList<QStringList> table{
        {QStringLiteral("Kind"), QStringLiteral("Zuletzt gespielt"),
         QStringLiteral("Level Deutsch"), QStringLiteral("Bestzeit Deutsch"),
         QStringLiteral("Level Englisch"), QStringLiteral("Bestzeit Englisch"),
         QStringLiteral("Antworten"), QStringLiteral("Beim ersten Versuch richtig (%)"),
         QStringLiteral("Gelernte Wörter"), QStringLiteral("Schwerste Wörter")}};
    const auto best = [](const LevelsDone &done) {
        // Empty when no level of that language was completed.
        return done.bestSeconds ? formatDuration(std::chrono::seconds(*done.bestSeconds))
                                : QString();
    };
    for (const ChildRow &row : rows) {
        table.append(
            {row.label,
             row.lastPlayedMs ? dayText(row.lastPlayedMs) : QStringLiteral("noch nicht gespielt"),
             QString::number(row.german.completed), best(row.german),
             QString::number(row.english.completed), best(row.english),
             QString::number(row.answers),
             row.rightAtFirstTryPercent ? QString::number(*row.rightAtFirstTryPercent) : QString(),
             QString::number(row.wordsLearned), row.hardest.join(QStringLiteral(", "))});
    }
    return table;
}

QList<QStringList> wordTable(const ChildPage &page) {
    QList<QStringList> table{{QStringLiteral("Sprache"), QStringLiteral("Wort"),
                              QStringLiteral("Versuche"), QStringLiteral("Richtig"),
                              QStringLiteral("Falsch"), QStringLiteral("Aufgegeben"),
                              QStringLiteral("Kasten")}};
    for (const WordRow &word : page.words) {
        table.append({languageName(word.key.language), word.key.word,
                      QString::number(word.track.tries), QString::number(word.track.right),
                      QString::number(word.track.wrong), QString::number(word.track.gaveUp),
                      word.track.box.learned ? QStringLiteral("gelernt")
                                             : QString::number(word.track.box.box)});
    }
    return table;
}

QList<QStringList> hardWordTable(const QList<HardWord> &words) {
    QList<QStringList> table{
        {QStringLiteral("Sprache"), QStringLiteral("Wort"), QStringLiteral("Kinder mit Fehlern"),
         QStringLiteral("Kinder, die es hatten"), QStringLiteral("Anteil (%)")}};
    for (const HardWord &word : words) {
        table.append({languageName(word.key.language), word.key.word,
                      QString::number(word.childrenWrong), QString::number(word.childrenMet),
                      QString::number(percent(word.childrenWrong, word.childrenMet))});
    }
    return table;
}

namespace {
QString endName(SessionRow::End end) {
    switch (end) {
    case SessionRow::End::Complete:
        return QStringLiteral("geschafft");
    case SessionRow::End::Lost:
        return QStringLiteral("verloren");
    case SessionRow::End::Left:
        break;
    }
    // Left, and any value the switch does not name, is shown as broken off.
    return QStringLiteral("abgebrochen");
}
} // namespace

QList<QStringList> sessionTable(const QList<SessionRow> &sessions) {
    QList<QStringList> table{{QStringLiteral("Datum"), QStringLiteral("Uhrzeit"),
                              QStringLiteral("Sprache"), QStringLiteral("Gespielt"),
                              QStringLiteral("Antworten"), QStringLiteral("Richtig"),
                              QStringLiteral("Ende"), QStringLiteral("Zeit")}};
    for (const SessionRow &s : sessions) {
        table.append({dayText(s.startMs),
                      QDateTime::fromMSecsSinceEpoch(s.startMs).toString(QStringLiteral("HH:mm")),
                      languageName(s.where.language), playedName(s.where),
                      QString::number(s.answers), QString::number(s.right), endName(s.end),
                      s.end == SessionRow::End::Left
                          ? QString()
                          : formatDuration(std::chrono::seconds(s.seconds))});
    }
    return table;
}
