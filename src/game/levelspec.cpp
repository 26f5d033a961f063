/*
 * Holds the fixed table of the six level screens and the two round screens, each built once on
 * first use as a function-local static. levelRow fills a level's texts by language and shares one
 * RoundRules object per kind of round; LevelSpec holds those by reference, so they must live as
 * long as the tables do. roundRow copies the look of the first level row, so roundSpecs calls
 * levelSpecs when first built. levelSpecFor searches the level rows only.
 */
#include "levelspec.h"

namespace {
// Fields in order: source, lives, hasClock, congratulates; practice has no lives and no clock, and
// congratulates when won.
const RoundRules level{RoundRules::Source::LevelFolder, 5, true, false};
const RoundRules practice{RoundRules::Source::HandedOver, 0, false, true};
const RoundRules translation{RoundRules::Source::WordPairs, 5, true, false};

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

// lefts9142324 gives the left positions of slots 9, 14, 23 and 24, in that order.
LevelSpec levelRow(Language language, int number, const QString &folder, const QString &check,
                   QColor back, int bigLeft, int clockLeft, int livesLeft,
                   std::array<int, 4> lefts9142324) {
    const bool german = language == Language::German;
    return {ScreenId::game(language, number),
            level,
            folder,
            german ? germanLives : englishLives,
            check,
            german ? germanOther : englishOther,
            german ? germanWrong : englishWrong,
            ScreenId::levelComplete(language, number),
            ScreenId::gameOver(language),
            back,
            bigLeft,
            clockLeft,
            livesLeft,
            {{{9, lefts9142324[0]},
              {14, lefts9142324[1]},
              {23, lefts9142324[2]},
              {24, lefts9142324[3]}}}};
}

// A round looks like the first German level; its pictures are handed over
// or drawn from the word pairs.
LevelSpec roundRow(ScreenId screen, const RoundRules &rules, ScreenId complete) {
    // Builds the level table first if it does not exist yet; every round takes its captions and
    // layout from the first German level.
    const LevelSpec &first = levelSpecs().front();
    return {screen,
            rules,
            QString(),
            first.livesCaption,
            first.checkCaption,
            first.otherPictureCaption,
            first.wrongAnswerText,
            complete,
            first.gameOverScreen,
            first.backColor,
            first.bigPictureLeft,
            first.clockLeft,
            first.livesLeft,
            first.movedSlots};
}
} // namespace

// Each row is built once, on the first call, and returned by reference for the rest of the
// program.
const std::array<LevelSpec, levelCount> &levelSpecs() {
    const Language de = Language::German, en = Language::English;
    static const std::array<LevelSpec, levelCount> rows = {
        levelRow(de, 1, QStringLiteral("Pics\\BilderD\\Level1"), germanCheck, darkRed, 6600, 6480,
                 5640, {6960, 7080, 5520, 7080}),
        levelRow(de, 2, QStringLiteral("Pics\\BilderD\\Level2"), germanCheck, darkRed, 6720, 6480,
                 5640, {7080, 6960, 5520, 7080}),
        levelRow(de, 3, QStringLiteral("Pics\\BilderD\\Level3"), germanCheck, darkRed, 6720, 6360,
                 5520, {7080, 7080, 7080, 5640}),
        levelRow(en, 1, QStringLiteral("Pics\\BilderE\\Level1"), englishCheck, lightGrey, 6720,
                 6480, 5520, {7080, 6960, 5520, 7080}),
        levelRow(en, 2, QStringLiteral("Pics\\BilderE\\Level2"), englishCheckBlank, darkRed, 6720,
                 6480, 5520, {7080, 7080, 5520, 7080}),
        levelRow(en, 3, QStringLiteral("Pics\\BilderE\\Level3"), englishCheckBlank, lightGrey, 6720,
                 6480, 5520, {7080, 7080, 5520, 7080}),
    };
    return rows;
}

const std::array<LevelSpec, 2> &roundSpecs() {
    static const std::array<LevelSpec, 2> rows = {
        roundRow(ScreenId::Practice, practice, ScreenId::Start),
        roundRow(ScreenId::Translation, translation, ScreenId::TranslationComplete)};
    return rows;
}

// Points into the static table, so the pointer stays valid for the whole program; round screens
// are not in this table and also give null.
const LevelSpec *levelSpecFor(ScreenId screen) {
    for (const LevelSpec &row : levelSpecs()) {
        if (row.screen == screen)
            return &row;
    }
    return nullptr;
}
