/*
 * Turns a slot index into its rectangle in twips, row k / columns and column k % columns.
 * designSlot takes the designed columns, which a level may move, and the large rows. slot lays
 * square cells side by side from the board's left edge. k must lie from 0 to 24, since each row
 * table has five entries.
 */
#include "boardlayout.h"

#include "levelspec.h"

namespace boardlayout {

namespace {
constexpr int boardLeft = 840;
constexpr int largeSide = 1575;
constexpr int smallSide = 459;
constexpr int largeRows[] = {480, 2040, 3600, 5160, 6720};
constexpr int smallRows[] = {840, 1320, 1800, 2280, 2760};
constexpr int designColumns[] = {840, 2400, 3960, 5520, 7080};
} // namespace

QRect designSlot(const LevelSpec &spec, int k) {
    int left = designColumns[k % columns];
    // When several overrides name the same slot, the last one wins.
    for (const SlotOverride &moved : spec.movedSlots) {
        if (moved.slot == k)
            left = moved.left;
    }
    return QRect(left, largeRows[k / columns], largeSide, largeSide);
}

QRect slot(Board board, int k) {
    const int side = board == Board::Large ? largeSide : smallSide;
    const int *rows = board == Board::Large ? largeRows : smallRows;
    const int top = rows[k / columns];
    // For example the small board with k = 7 gives row 1 at top 1320 and column 2 at left 840 +
    // 459 × 2 = 1758.
    return QRect(boardLeft + side * (k % columns), top, side, side);
}

QRect background(Board board) {
    // The small background is a little taller than the five rows it lies behind.
    return board == Board::Large ? QRect(boardLeft, 480, 7875, 7815)
                                 : QRect(boardLeft, 840, 2295, 2380);
}

} // namespace boardlayout
