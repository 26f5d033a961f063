/*
 * Names where an answer was given: each round by its German name, a level by its number.
 */
#include "records.h"

QString playedName(const Played &where) {
    switch (where.kind) {
    case Played::Kind::Practice:
        return QStringLiteral("Üben");
    case Played::Kind::Translation:
        return QStringLiteral("Übersetzen");
    case Played::Kind::Level:
        break;
    }
    return QStringLiteral("Level %1").arg(where.level);
}
