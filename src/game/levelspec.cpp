#include "levelspec.h"

namespace {
const QString germanLives = QStringLiteral("Leben:");
const QString germanCheck = QStringLiteral("Prüfen");
const QString germanOther = QStringLiteral("Mit einem anderen Bild weitermachen?");
const QString germanWrong = QStringLiteral("Diese Antwort ist leider Falsch");
const QString englishLives = QStringLiteral("Lifes:");
// The check caption of levels 2 and 3 ends in a blank, level 1's does not.
const QString englishCheck = QStringLiteral("Examine");
const QString englishCheckBlank = QStringLiteral("Examine ");
const QString englishOther = QStringLiteral("Continue with another picture?");
const QString englishWrong = QStringLiteral("This answer is not correct");
const QColor darkRed(128, 0, 0);
const QColor lightGrey(224, 224, 224);
} // namespace

const std::array<LevelSpec, levelCount> &levelSpecs() {
    using S = ScreenId;
    static const std::array<LevelSpec, levelCount> rows = {{
        {S::game(Language::German, 1), Language::German, 1, QStringLiteral("Pics\\BilderD\\Level1"),
         germanLives, germanCheck, germanOther, germanWrong, S::levelComplete(Language::German, 1),
         S::gameOver(Language::German), darkRed, //
         6600, 6480, 5640, 9720, 6960, 7080, 5520, 7080},
        {S::game(Language::German, 2), Language::German, 2, QStringLiteral("Pics\\BilderD\\Level2"),
         germanLives, germanCheck, germanOther, germanWrong, S::levelComplete(Language::German, 2),
         S::gameOver(Language::German), darkRed, //
         6720, 6480, 5640, 9840, 7080, 6960, 5520, 7080},
        {S::game(Language::German, 3), Language::German, 3, QStringLiteral("Pics\\BilderD\\Level3"),
         germanLives, germanCheck, germanOther, germanWrong, S::levelComplete(Language::German, 3),
         S::gameOver(Language::German), darkRed, //
         6720, 6360, 5520, 9840, 7080, 7080, 7080, 5640},
        {S::game(Language::English, 1), Language::English, 1,
         QStringLiteral("Pics\\BilderE\\Level1"), englishLives, englishCheck, englishOther,
         englishWrong, S::levelComplete(Language::English, 1), S::gameOver(Language::English),
         lightGrey, //
         6720, 6480, 5520, 9840, 7080, 6960, 5520, 7080},
        {S::game(Language::English, 2), Language::English, 2,
         QStringLiteral("Pics\\BilderE\\Level2"), englishLives, englishCheckBlank, englishOther,
         englishWrong, S::levelComplete(Language::English, 2), S::gameOver(Language::English),
         darkRed, //
         6720, 6480, 5520, 9840, 7080, 7080, 5520, 7080},
        {S::game(Language::English, 3), Language::English, 3,
         QStringLiteral("Pics\\BilderE\\Level3"), englishLives, englishCheckBlank, englishOther,
         englishWrong, S::levelComplete(Language::English, 3), S::gameOver(Language::English),
         lightGrey, //
         6720, 6480, 5520, 9840, 7080, 7080, 5520, 7080},
    }};
    return rows;
}

namespace {
// A round looks like the first German level; its pictures come from the
// play state, and it ends where the round says.
LevelSpec roundLike(ScreenId screen, ScreenId complete, LevelSpec::Kind kind) {
    LevelSpec row = levelSpecs().front();
    row.screen = screen;
    row.level = 0;
    row.pictureFolder.clear();
    row.completeScreen = complete;
    row.kind = kind;
    return row;
}
} // namespace

const std::array<LevelSpec, 2> &roundSpecs() {
    static const std::array<LevelSpec, 2> rows = {
        roundLike(ScreenId::Practice, ScreenId::Start, LevelSpec::Kind::Practice),
        roundLike(ScreenId::Translation, ScreenId::TranslationComplete,
                  LevelSpec::Kind::Translation)};
    return rows;
}

const LevelSpec *levelSpecFor(ScreenId screen) {
    for (const LevelSpec &row : levelSpecs()) {
        if (row.screen == screen)
            return &row;
    }
    return nullptr;
}
