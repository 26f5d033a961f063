/*
 * Replays one child's answers into a box per word and picks the words still hard for a practice
 * round. hardWordsOffer keeps that child's answer rows and sorts them oldest first. boxesOf feeds
 * each answer to track, which keeps per-word counts and moves the box through nextBox. LocalDays
 * turns each answer time into a local day. hardWords then keeps boxes 1 and 2 of one language in
 * practice order. The order matters: track reads the days already stored in the word's track, so
 * the same answers in another order give other boxes.
 */
#include "wordboxes.h"

#include <QDateTime>

#include <algorithm>

WordBox nextBox(const WordBox &before, WordOutcome outcome, qint64 day, qint64 atMs) {
    WordBox after = before;
    if (outcome == WordOutcome::NotAtFirstTry) {
        // The time is reset only when the word really falls into box 1, so a word missed again and
        // again in box 1 keeps its old time and stays first in the practice order.
        if (before.box != 1 || before.learned)
            after.sinceMs = atMs;
        after.box = 1;
        after.learned = false;
        return after;
    }
    // A word not met yet that is answered right at once starts in box 3, with today as its move-up
    // day, so it cannot become learned before another day.
    if (before.box == 0)
        return {3, false, day, atMs};
    // A learned word stays learned on right answers, and a second right answer on the day of a
    // move-up changes nothing.
    if (before.learned || before.movedUpDay == day)
        return after;
    after.movedUpDay = day;
    after.sinceMs = atMs;
    // From box 3 the word stays in box 3 and is marked learned, e.g. box 3 entered on day D
    // becomes learned by a right answer on D+1.
    if (before.box == 3)
        after.learned = true;
    else
        ++after.box;
    return after;
}

qint64 LocalDays::dayOf(qint64 atMs) {
    // The first call always recomputes, since both bounds start at 0. Taking the next day's start
    // as the end keeps days of 23 or 25 hours right.
    if (atMs < m_startMs || atMs >= m_endMs) {
        const QDate date = QDateTime::fromMSecsSinceEpoch(atMs).date();
        m_day = date.toJulianDay();
        m_startMs = date.startOfDay().toMSecsSinceEpoch();
        m_endMs = date.addDays(1).startOfDay().toMSecsSinceEpoch();
    }
    return m_day;
}

AnswerStep track(WordTrack &word, const AnswerRecord &answer, qint64 day) {
    // Giving up counts as missed even when the answer is marked right.
    const bool missed = !answer.right || answer.gaveUp;
    AnswerStep step;
    step.firstOfDay = word.answeredDay != day;
    // A miss earlier the same day spoils later right answers that day: wrong at 9:00, then right
    // at 9:05, sends the word to box 1 both times.
    step.atFirstTry = !missed && !answer.hint && word.missedDay != day;
    ++word.tries;
    if (answer.gaveUp)
        ++word.gaveUp;
    else if (answer.right)
        ++word.right;
    else
        ++word.wrong;
    word.answeredDay = day;
    if (missed)
        word.missedDay = day;
    word.box = nextBox(word.box,
                       step.atFirstTry ? WordOutcome::RightAtFirstTry : WordOutcome::NotAtFirstTry,
                       day, answer.atMs);
    return step;
}

QHash<WordKey, WordBox> boxesOf(const QList<const AnswerRecord *> &answersOldestFirst,
                                LocalDays &days) {
    QHash<WordKey, WordTrack> tracks;
    // The first answer of a word makes an empty WordTrack for its language and word.
    for (const AnswerRecord *a : answersOldestFirst)
        track(tracks[{a->where.language, a->word}], *a, days.dayOf(a->atMs));
    QHash<WordKey, WordBox> boxes;
    for (auto it = tracks.cbegin(); it != tracks.cend(); ++it)
        boxes.insert(it.key(), it->box);
    return boxes;
}

QList<QString> hardWords(const QHash<WordKey, WordBox> &boxes, const QString &language) {
    QList<std::pair<WordKey, WordBox>> hard;
    for (auto it = boxes.cbegin(); it != boxes.cend(); ++it) {
        // Learned words and box 3 are left out, and so is box 0, which a word in the map never
        // has.
        if (it.key().language == language && !it->learned && (it->box == 1 || it->box == 2))
            hard.append({it.key(), *it});
    }
    // Box first, then the time it came into its box, then the word, so the order does not depend
    // on the hash's order.
    std::sort(hard.begin(), hard.end(), [](const auto &a, const auto &b) {
        return std::tie(a.second.box, a.second.sinceMs, a.first.word) <
               std::tie(b.second.box, b.second.sinceMs, b.first.word);
    });
    QList<QString> words;
    for (const auto &[key, box] : hard)
        words.append(key.word);
    return words;
}

HardWordsOffer hardWordsOffer(const MergedResults &results, const QString &childId, int minimum,
                              int most) {
    QList<const AnswerRecord *> answers;
    for (const AnswerRow &row : results.answers) {
        if (row.answer.who.childId == childId)
            answers.append(&row.answer);
    }
    // A stable sort keeps answers with the same time in the order of the results.
    std::stable_sort(
        answers.begin(), answers.end(),
        [](const AnswerRecord *a, const AnswerRecord *b) { return a->atMs < b->atMs; });
    LocalDays days;
    const QHash<WordKey, WordBox> boxes = boxesOf(answers, days);
    const QList<QString> german = hardWords(boxes, QStringLiteral("de"));
    const QList<QString> english = hardWords(boxes, QStringLiteral("en"));
    // On a tie German is chosen, since only a strictly larger English list wins.
    const bool inEnglish = english.size() > german.size();
    const QList<QString> &words = inEnglish ? english : german;
    // The chosen list is the longer one, so falling short here means both languages have fewer
    // than minimum.
    if (words.size() < minimum)
        return {};
    // count is every hard word of the language; words is cut to the first `most`, or all of them
    // when there are fewer.
    return {inEnglish ? QStringLiteral("en") : QStringLiteral("de"), int(words.size()),
            words.mid(0, most)};
}
