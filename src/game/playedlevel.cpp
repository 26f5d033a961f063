/*
 * Joins a level's rules to its prepared pictures, deals letter pictures for each chosen word and
 * assembles the result from what was played.
 */
#include "playedlevel.h"

#include "library/letterpictures.h"

namespace {
QStringList wordsOf(const LevelPictures &pictures) {
    QStringList words;
    for (const WordPicture &p : pictures.pictures)
        words << p.word;
    return words;
}
} // namespace

// Members start in declaration order, so level takes the words before pictures is moved from.
PlayedLevel::PlayedLevel(LevelPictures pictures, int lives, int clientHeight)
    : level(wordsOf(pictures), lives)
    , pictures(std::move(pictures))
    , fall(clientHeight) {}

bool PlayedLevel::choose(int slot, RandomSource &random, qint64 nowMs) {
    if (!level.choose(slot, random))
        return false;
    turnStartMs = nowMs;
    hintHeard = false;
    // Only the word's tiles get new pictures; later tiles keep what an earlier turn dealt.
    for (int k = 0; k < level.letterCount(); ++k) {
        tilePictures[k] = pictures.letters->picture(level.tileLetter(k));
        tileMakers[k] = pictures.letters->maker(level.tileLetter(k));
    }
    return true;
}

LevelResult PlayedLevel::result(Language language, const Run &run, const Player &player) const {
    LevelResult r;
    // A level whose clock never ticked reports zero seconds.
    r.time = level.clock().shown().value_or(std::chrono::seconds(0));
    r.background = pictures.background;
    r.mistakes.language = language;
    r.mistakes.player = player;
    for (const int slot : level.mistakes())
        r.mistakes.pictures.append({level.word(slot), QString(), pictures.pictures[slot].picture,
                                     pictures.pictures[slot].maker});
    r.run = run;
    return r;
}
