/*
 * Square-crop geometry for a picture: a centred first square, moves and resizes kept inside the
 * picture, and mapping between picture pixels and a box the picture is fitted into. storedClip
 * carries the square back to the stored image's own orientation, and decodableClip then lines it
 * up on a grid of 8, 4 or 2 pixels.
 */
#include "cropsquare.h"

#include <QtMath>

#include <algorithm>

namespace cropsquare {

namespace {
int shorter(QSize s) {
    return std::min(s.width(), s.height());
}

QRect inside(QRect square, QSize picture) {
    // Only the position is clamped; a square wider than the picture is put at 0. Example: a
    // 400-wide picture and a 300-wide square at left 250 give left 100.
    square.moveLeft(std::clamp(square.left(), 0, std::max(0, picture.width() - square.width())));
    square.moveTop(std::clamp(square.top(), 0, std::max(0, picture.height() - square.height())));
    return square;
}
} // namespace

QRect initial(QSize picture) {
    const int side = shorter(picture);
    // Example: 640×480 gives a 480 square at (80, 0).
    return QRect((picture.width() - side) / 2, (picture.height() - side) / 2, side, side);
}

bool needsFrame(QSize picture) {
    return picture.isValid() && picture.width() != picture.height();
}

QRect moved(const QRect &square, QPoint delta, QSize picture) {
    return inside(square.translated(delta), picture);
}

QRect resized(const QRect &square, int side, QSize picture) {
    const int most = shorter(picture);
    // The lower bound is at most the picture's shorter side, so a small picture still gets a side
    // within it.
    side = std::clamp(side, std::min(minimumSide, most), most);
    // About the centre, in doubled coordinates so that odd sides stay put.
    const int centreX2 = 2 * square.left() + square.width();
    const int centreY2 = 2 * square.top() + square.height();
    // Example: left 10, width 5 gives centreX2 25; side 3 gives left (25 − 3) / 2 = 11, covering
    // 11 to 13 around 12.5.
    const QRect around((centreX2 - side) / 2, (centreY2 - side) / 2, side, side);
    return inside(around, picture);
}

int wheelSide(int side, double notches) {
    // Each notch scales by 1.1, negative notches shrink: side 100 and 2 notches give 121.
    return qRound(side * std::pow(1.1, notches));
}

QRectF shownIn(QSize picture, QSize box) {
    if (picture.isEmpty() || box.isEmpty())
        return {};
    const QSizeF shown = QSizeF(picture).scaled(QSizeF(box), Qt::KeepAspectRatio);
    return QRectF(QPointF((box.width() - shown.width()) / 2, (box.height() - shown.height()) / 2),
                  shown);
}

QRectF toBox(const QRect &square, QSize picture, QSize box) {
    const QRectF shown = shownIn(picture, box);
    if (shown.isEmpty())
        return {};
    // One scale serves both axes, since the picture keeps its aspect ratio in the box.
    const double scale = shown.width() / picture.width();
    return QRectF(shown.topLeft() + QPointF(square.topLeft()) * scale,
                  QSizeF(square.size()) * scale);
}

QPoint toPicture(QPointF boxDelta, QSize picture, QSize box) {
    const QRectF shown = shownIn(picture, box);
    if (shown.isEmpty())
        return {};
    return (boxDelta * (picture.width() / shown.width())).toPoint();
}

QRect storedClip(const QRect &square, QSize stored, QImageIOHandler::Transformations turn) {
    // Undo the reader's steps backwards: it mirrors and flips first, then
    // turns a quarter clockwise.
    QRect r = square;
    if (turn & QImageIOHandler::TransformationRotate90)
        r = QRect(r.top(), stored.height() - r.left() - r.width(), r.height(), r.width());
    if (turn & QImageIOHandler::TransformationMirror)
        r.moveLeft(stored.width() - r.left() - r.width());
    if (turn & QImageIOHandler::TransformationFlip)
        r.moveTop(stored.height() - r.top() - r.height());
    return r;
}

QRect decodableClip(const QRect &clip, QSize stored, int side) {
    int step = 8;
    // Takes the largest step whose multiple of side still fits the clip's width. Example: width
    // 1000 and side 100 keep step 8; width 300 falls to step 2.
    while (step > 1 && clip.width() < step * side)
        step /= 2;
    if (step == 1)
        return clip;
    // Rounds to the nearest multiple: with step 8, 13 becomes 16; the size is rounded down, 1003
    // to 1000.
    const auto snap = [step](int v) { return (v + step / 2) / step * step; };
    QRect r(snap(clip.left()), snap(clip.top()), clip.width() / step * step,
            clip.height() / step * step);
    // Snapping may push it over the edge; step back onto the grid.
    while (r.right() >= stored.width() && r.left() >= step)
        r.moveLeft(r.left() - step);
    while (r.bottom() >= stored.height() && r.top() >= step)
        r.moveTop(r.top() - step);
    return r;
}

} // namespace cropsquare
