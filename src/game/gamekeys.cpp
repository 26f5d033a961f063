/*
 * Turns one key press into a game action, and the keys mean different things depending on whether
 * a turn is running. Between turns, the arrows step the board frame by one place, or by a whole
 * row of boardlayout::columns. During a turn, letters and the editing keys act on the answer row.
 */
#include "gamekeys.h"

#include "boardlayout.h"

GameKey gameKey(bool inTurn, int key, const QString &text) {
    using A = GameKey::Action;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!inTurn) {
        switch (key) {
        case Qt::Key_Left:
            return {A::MoveCursor, -1};
        case Qt::Key_Right:
            return {A::MoveCursor, 1};
        case Qt::Key_Up:
            return {A::MoveCursor, -boardlayout::columns};
        case Qt::Key_Down:
            return {A::MoveCursor, boardlayout::columns};
        default:
            // Between turns, any other key gives None, which the caller reports as unused.
            return {enter || key == Qt::Key_Space ? A::Choose : A::None};
        }
    }
    if (enter)
        return {A::Check};
    if (key == Qt::Key_Escape)
        return {A::GiveUp};
    if (key == Qt::Key_Backspace)
        return {A::TakeBackLast};
    if (text.size() == 1 && text.at(0).isLetter())
        return {A::PlaceLetter, 0, text.at(0)};
    return {};
}
