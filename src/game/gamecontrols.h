#pragma once

#include "level.h"

#include <array>

class ClockFace;
class ImageBox;
class LineShape;
class QFrame;
class QLabel;
class QPushButton;
class QTimer;
class ScreenWindow;
struct LevelSpec;

// The controls of a game screen, made from the layout when the screen loads
// and dropped as a whole when it unloads; they are children of the window,
// which deletes them. Everything starts hidden or at rest: the screen shows
// what its level holds.
struct GameControls {
    GameControls(ScreenWindow &window, const LevelSpec &spec);

    ImageBox *background;
    std::array<ImageBox *, Level::slotCount> slots;
    // The keyboard's place on the board.
    QFrame *cursor;
    ImageBox *big;
    std::array<ImageBox *, Level::tileCount> answers;
    std::array<LineShape *, 4> lines;
    std::array<ImageBox *, Level::lifeCount> heads;
    QLabel *livesCaption;
    QLabel *lives;
    ClockFace *clock;
    // The word written above the picture in a translation round.
    QLabel *shownWord;
    QPushButton *giveUp;
    QPushButton *check;
    // After two wrong answers on a picture the child may hear its word.
    QPushButton *hint;
    std::array<ImageBox *, Level::tileCount> tiles;
    QTimer *fall;
    QTimer *clockTimer;
};
