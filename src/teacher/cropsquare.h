#pragma once

#include <QImageIOHandler>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>

// The square a photo is cut to, apart from any window. Squares are in the
// pixels of the upright picture at its full size; the preview box shows the
// picture whole, aspect kept, centred.
namespace cropsquare {

// Smaller squares make pictures too coarse for the game.
inline constexpr int minimumSide = 64;

// The largest square of `picture`, centred.
QRect initial(QSize picture);

// Whether `picture` is cut at all: a square picture is saved whole.
bool needsFrame(QSize picture);

// `square` moved by `delta`, kept inside `picture`.
QRect moved(const QRect &square, QPoint delta, QSize picture);

// `square` with sides of `side` about its centre: at least minimumSide (or
// the shorter side of a smaller picture), at most the shorter side, moved
// back inside `picture` where it sticks out.
QRect resized(const QRect &square, int side, QSize picture);

// The side after `notches` notches of the mouse wheel (positive: larger).
int wheelSide(int side, double notches);

// Where `picture` appears in a box of `box`: whole, aspect kept, centred.
QRectF shownIn(QSize picture, QSize box);

// `square` as it appears in the box.
QRectF toBox(const QRect &square, QSize picture, QSize box);

// Box pixels as picture pixels: a drag's distance.
QPoint toPicture(QPointF boxDelta, QSize picture, QSize box);

// The part of the picture as stored in its file (before the turn its Exif
// orientation asks for) that becomes `square` once turned upright.
// `stored` is the size in the file.
QRect storedClip(const QRect &square, QSize stored, QImageIOHandler::Transformations turn);

// `clip` nudged onto the grid that lets a JPEG be decoded at 1/2, 1/4 or 1/8
// of its size straight away when it is shrunk to `side`: moved and shrunk
// by less than one grid step, never outside `stored`.
QRect decodableClip(const QRect &clip, QSize stored, int side);

} // namespace cropsquare
