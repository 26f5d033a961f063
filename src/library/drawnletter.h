#pragma once

#include "picture.h"

#include <QByteArray>
#include <QString>

// The program's letters drawn as text in the look of its letter pictures
// (capitals, the letter's own colour, a dark edge), at any size: sharp on
// any screen, and a stand-in for a letter whose picture is missing or
// cannot be read.

// The size of the program's picture of `letter` (60 to 84 x 64 pixels).
QSize drawnLetterSize(const QString &letter);
// The letter drawn into `pixels`, stretched as its picture would be; at the
// size of its picture when none is given.
Picture drawnLetter(const QString &letter, QSize pixels = QSize());
// The letter for a screen of `pixelRatio` device pixels to a pixel: as
// large as its picture on screen, with as many pixels as the screen shows.
Picture drawnLetterFor(const QString &letter, qreal pixelRatio);
// Draws the letter anew for a box shown larger than its picture.
PictureMaker drawnLetterMaker(const QString &letter);

// Whether `bytes` are the picture of `letter` the program ships, which it
// can draw itself at any size instead.
bool isOwnLetterPicture(const QString &letter, const QByteArray &bytes);
