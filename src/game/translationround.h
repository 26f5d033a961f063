#pragma once

#include "app/language.h"
#include "library/wordpairs.h"

#include <QList>
#include <QString>

class RandomSource;

// A round of word pairs: the child sees a picture with its word in one
// language and spells the word of the other.
namespace translationround {

constexpr int pairCount = 10;

struct Item {
    QString shown;   // written above the picture
    QString answer;  // what the child spells
    QString picture; // relative path in the library
};

// "Zu wenige Wortpaare: 6 von 10" when fewer than pairCount pairs can be
// played; empty otherwise.
QString tooFew(int available);

// pairCount different pairs in random order, each asking for its word in
// `answer`; empty when there are too few.
QList<Item> draw(const QList<wordpairs::Pair> &pairs, Language answer, RandomSource &random);

} // namespace translationround
