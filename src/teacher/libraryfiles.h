#pragma once

#include <QString>

class PictureLibrary;
class QDateTime;
class QImage;

// The manager's writes into the picture library. Failures come back as a
// German sentence that names the cause.
namespace libraryfiles {

// Longest side of a saved picture: more than the game ever shows.
constexpr int maxSide = 1024;
// The sides of the squares cut from a teacher's photos: word pictures as
// large as the shipped ones, backgrounds larger than the board they fill.
constexpr int wordPictureSide = 400;
constexpr int backgroundSide = 600;

struct SaveOutcome {
    enum class Kind { Saved, Exists, Failed };
    Kind kind = Kind::Failed;
    // The file written, or, for Exists, the file in the way in its own
    // spelling.
    QString fileName;
    // Why nothing was saved (Failed only).
    QString problem;
};

// The file of `folder` that a picture for `word` would replace: word + ".jpg"
// matched without regard to case; empty when there is none.
QString existingFile(const PictureLibrary &library, const QString &folder, const QString &word);

// `image` as it is saved: scaled down to at most maxSide pixels on its longer
// side, never up.
QImage fitted(const QImage &image);

// Writes `image` as JPEG under word + ".jpg" into the library folder `folder`
// ("\"-separated, found without regard to case). The file appears in one
// step, whole or not at all. Only the file named `mayReplace` (as
// existingFile() gave it) is ever replaced; any other file of that word,
// even one that appeared a moment ago, is reported as Exists. Links and
// anything but regular files are never written through.
SaveOutcome savePicture(const PictureLibrary &library, const QString &folder, const QString &word,
                        const QImage &image, const QString &mayReplace = QString());

QString removeFile(const QString &path);

// Removes the temporary files of saves that were killed midway, older than
// an hour, from the seven folders the manager saves into.
void removeStaleTemporaries(const PictureLibrary &library, const QDateTime &now);

} // namespace libraryfiles
