#pragma once

#include <QChar>
#include <QString>
#include <qnamespace.h>

// What a key does on a game screen: on the board the arrows move the
// keyboard's frame and Enter or Space chooses; in a turn a letter places its
// tile, Backspace takes the last one back, Enter checks, Escape gives up.
struct GameKey {
    enum class Action { None, MoveCursor, Choose, PlaceLetter, TakeBackLast, Check, GiveUp };
    Action action = Action::None;
    int step = 0;   // MoveCursor: ±1 along a row, ±5 along a column
    QChar letter{}; // PlaceLetter
};

GameKey gameKey(bool inTurn, int key, const QString &text);
