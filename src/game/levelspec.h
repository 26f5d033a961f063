#pragma once

#include "app/screenid.h"

#include <QColor>
#include <QString>
#include <array>

// What sets a kind of round apart from the others.
struct RoundRules {
    // Where the pictures come from: a level's folder drawn at random, the
    // word pairs drawn at random, or the pictures handed over (practice).
    enum class Source { LevelFolder, WordPairs, HandedOver };
    Source source;
    // Lives and lettuce heads; none where a round cannot be lost.
    int lives;
    bool hasClock;
    // Ends with "Geschafft!" and goes back where the round came from,
    // instead of handing its result to the screen that follows.
    bool congratulates;
};

// A slot of the designed board that stands off its column (twips).
struct SlotOverride {
    int slot;
    int left;
};

// One game screen: what it plays, its texts, where it leads, and the few
// design positions that differ between the screens (twips).
struct LevelSpec {
    ScreenId screen;
    const RoundRules &rules;
    // The level's folder in the library; empty for a round.
    QString pictureFolder;
    QString livesCaption;
    QString checkCaption;
    QString otherPictureCaption;
    QString wrongAnswerText;
    ScreenId completeScreen;
    ScreenId gameOverScreen;
    QColor backColor;

    int bigPictureLeft;
    int clockLeft;
    int livesLeft;
    // Slots of the designed board off their column, shown until the first
    // picture is chosen.
    std::array<SlotOverride, 4> movedSlots;
};

constexpr int levelCount = 6;

const std::array<LevelSpec, levelCount> &levelSpecs();
// The practice and the translation round.
const std::array<LevelSpec, 2> &roundSpecs();
// The row of a game screen; null for any other screen.
const LevelSpec *levelSpecFor(ScreenId screen);
