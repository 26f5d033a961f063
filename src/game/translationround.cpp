/*
 * Checks that enough word pairs exist and draws pairCount distinct ones, turned by the language
 * the child answers in.
 */
#include "translationround.h"

#include "library/randomdraws.h"

namespace translationround {

QString tooFew(int available) {
    if (available >= pairCount)
        return {};
    return QStringLiteral("Zu wenige Wortpaare: %1 von %2").arg(available).arg(pairCount);
}

QList<Item> draw(const QList<wordpairs::Pair> &pairs, Language answer, RandomSource &random) {
    QList<Item> items;
    if (!tooFew(int(pairs.size())).isEmpty())
        return items;
    // Answering in English shows the German word and picture; otherwise the English ones are
    // shown.
    const bool fromGerman = answer == Language::English;
    for (const int k : randomdraws::distinct(random, pairCount, int(pairs.size()))) {
        const wordpairs::Pair &p = pairs[k];
        items.append(fromGerman ? Item{p.german, p.english, p.germanPicture}
                                : Item{p.english, p.german, p.englishPicture});
    }
    return items;
}

} // namespace translationround
