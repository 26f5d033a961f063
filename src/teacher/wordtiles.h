#pragma once

#include "library/letterpictures.h"

#include <QWidget>

class PictureLibrary;

// A typed word as the child will see it: the game's letter pictures in a
// row, at tile size, shrunk only where the row would not fit. A character
// without a letter picture shows as a red-framed text tile.
class WordTiles : public QWidget {
public:
    WordTiles(QWidget *parent, const QString &name, const PictureLibrary &library, QSize tile);

    void setWord(const QString &word);

private:
    LetterPictures m_letters;
    QSize m_tile;
};
