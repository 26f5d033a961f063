#pragma once

#include <QByteArray>
#include <QSize>

class QIODevice;

// A JPEG saved by the teacher area carries a small copy of itself, as large
// as the game ever shows it, so that a level opens without
// decoding whole pictures. The copy sits in an APP15 segment straight after
// the file's header and counts only while every byte after it is as it was
// when the copy was made; an edited picture falls back to its full decode.
namespace picturepreview {

// The largest a picture is shown on screen, in device-independent pixels: a
// word picture as the game's large picture, a background behind the board.
inline constexpr QSize wordPictureShown(281, 265);
inline constexpr QSize backgroundShown(525, 521);

// `jpeg`, a picture of `fullSize`, with `preview`, a JPEG of its own,
// embedded. Null when the preview does not fit into one segment or `jpeg` is
// no JPEG.
QByteArray embed(const QByteArray &jpeg, QSize fullSize, const QByteArray &preview);

struct Found {
    QByteArray jpeg; // the preview, empty when there is none that counts
    QSize fullSize;  // the size of the picture it was made from
};

// The preview of the JPEG `file`, read from its current position, which
// must be the file's start. Reads past the first segments only when a
// preview is there, to check the rest of the file.
Found find(QIODevice &file);

} // namespace picturepreview
