#pragma once

#include "app/handover.h"
#include "level.h"
#include "levelsetup.h"
#include "tilefall.h"

#include <array>

class RandomSource;

// A level while its screen shows it: the rules, its pictures, the letter
// pictures dealt for this turn and the tiles' fall.
struct PlayedLevel {
    PlayedLevel(LevelPictures pictures, int lives, int clientHeight);

    // Chooses a picture and deals its letters onto tiles, each a picture
    // object of its own, even for a repeated letter. False when refused.
    bool choose(int slot, RandomSource &random, qint64 nowMs);
    const WordPicture &chosen() const { return pictures.pictures[level.chosenSlot()]; }
    // How the level went: the time shown, its background, its mistakes for
    // `player` to practise.
    LevelResult result(Language language, const Run &run, const Player &player) const;

    Level level;
    LevelPictures pictures;
    std::array<Picture, Level::tileCount> tilePictures;
    std::array<PictureMaker, Level::tileCount> tileMakers;
    TileFall fall;
    // When this turn's picture was chosen (monotonic ms), and whether the
    // child has heard its word since.
    qint64 turnStartMs = 0;
    bool hintHeard = false;
};
