#include "wordboxes.h"

#include <QDateTime>

#include <algorithm>

WordBox nextBox(const WordBox &before, WordOutcome outcome, qint64 day, qint64 atMs) {
    WordBox after = before;
    if (outcome == WordOutcome::NotAtFirstTry) {
        if (before.box != 1 || before.learned)
            after.sinceMs = atMs;
        after.box = 1;
        after.learned = false;
        return after;
    }
    if (before.box == 0)
        return {3, false, day, atMs};
    if (before.learned || before.movedUpDay == day)
        return after;
    after.movedUpDay = day;
    after.sinceMs = atMs;
    if (before.box == 3)
        after.learned = true;
    else
        ++after.box;
    return after;
}

qint64 LocalDays::dayOf(qint64 atMs) {
    constexpr qint64 hourMs = 3600 * 1000;
    const qint64 hour = atMs / hourMs;
    auto found = m_byHour.constFind(hour);
    if (found == m_byHour.cend())
        found = m_byHour.insert(hour,
                                QDateTime::fromMSecsSinceEpoch(hour * hourMs).date().toJulianDay());
    return *found;
}

QHash<WordKey, WordBox> boxesOf(const QList<const AnswerRecord *> &answersOldestFirst,
                                LocalDays &days) {
    QHash<WordKey, WordBox> boxes;
    // The day each word was last answered wrongly or given up.
    QHash<WordKey, qint64> missedOn;
    for (const AnswerRecord *a : answersOldestFirst) {
        const WordKey key{a->where.language, a->word};
        const qint64 day = days.dayOf(a->atMs);
        const bool missed = !a->right || a->gaveUp;
        if (missed)
            missedOn.insert(key, day);
        const bool atFirstTry = !missed && !a->hint && missedOn.value(key) != day;
        boxes.insert(key,
                     nextBox(boxes.value(key),
                             atFirstTry ? WordOutcome::RightAtFirstTry : WordOutcome::NotAtFirstTry,
                             day, a->atMs));
    }
    return boxes;
}

QList<QString> hardWords(const QHash<WordKey, WordBox> &boxes, const QString &language) {
    QList<std::pair<WordKey, WordBox>> hard;
    for (auto it = boxes.cbegin(); it != boxes.cend(); ++it) {
        if (it.key().language == language && !it->learned && (it->box == 1 || it->box == 2))
            hard.append({it.key(), *it});
    }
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
    std::stable_sort(
        answers.begin(), answers.end(),
        [](const AnswerRecord *a, const AnswerRecord *b) { return a->atMs < b->atMs; });
    LocalDays days;
    const QHash<WordKey, WordBox> boxes = boxesOf(answers, days);
    const QList<QString> german = hardWords(boxes, QStringLiteral("de"));
    const QList<QString> english = hardWords(boxes, QStringLiteral("en"));
    const bool inEnglish = english.size() > german.size();
    const QList<QString> &words = inEnglish ? english : german;
    if (words.size() < minimum)
        return {};
    return {inEnglish ? QStringLiteral("en") : QStringLiteral("de"), int(words.size()),
            words.mid(0, most)};
}
