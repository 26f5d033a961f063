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
    bool choose(int slot, RandomSource &random);
    const WordPicture &chosen() const { return pictures.pictures[level.chosenSlot()]; }
    // How the level went: the time shown, its background, its mistakes.
    LevelResult result(Language language, const Run &run) const;

    Level level;
    LevelPictures pictures;
    std::array<Picture, Level::tileCount> tilePictures;
    TileFall fall;
};
