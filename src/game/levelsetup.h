#pragma once

#include "app/handover.h"
#include "levelspec.h"
#include "library/picturelibrary.h"

#include <QList>
#include <QSize>
#include <QString>
#include <memory>

class LetterPictures;
class RandomSource;

// A level's folder as the program reads it, for the message when its
// pictures do not come in time.
struct FolderOnDisk {
    // With "/" between its components.
    QString path;
    bool onNetwork = false;
};

// What a level or round starts with: its pictures with their words, a
// background picture (null when there is none to be had) and the letter
// pictures the words were checked against.
struct LevelPictures {
    QList<WordPicture> pictures;
    Picture background;
    PictureMaker backgroundMaker;
    std::shared_ptr<LetterPictures> letters;
    // Why it cannot be played; empty when it can.
    QString problem;
};

// Draws and decodes a level's pictures. Files a child could not play (no
// readable picture, a name under four characters, a word too long or with a
// letter that has no picture) are never drawn. The pictures are decoded in
// parallel and no larger than the screen shows them.
class LevelSetup {
public:
    // The largest sizes a word picture, the background and a letter are
    // shown at.
    struct Bounds {
        QSize picture;
        QSize background;
        QSize letter;
    };

    LevelSetup(const PictureLibrary &library, LetterPictures &letters, RandomSource &random,
               const Bounds &bounds);

    // 25 pictures of a level folder and a background.
    LevelPictures prepare(const QString &folder);
    // A translation round's pairs, asking for their words in `answer`.
    LevelPictures prepareTranslation(Language answer);
    // The pictures of `words`, each found by its word in the first of
    // `folders` that has it; a word whose picture is gone is left out.
    LevelPictures prepareWords(const QList<WordPicture> &words, const QStringList &folders);

    // `folder` as found on the disk. Asks the disk, so for a worker: a share
    // that hangs would freeze the windows.
    static FolderOnDisk look(const PictureLibrary &library, const QString &folder);
    // `folder` as named, for when looking at it did not answer.
    static FolderOnDisk named(const PictureLibrary &library, const QString &folder);
    // Why a level whose folder did not answer in time cannot be played.
    static QString unreachable(const FolderOnDisk &folder);

private:
    QString tooFew(const QString &folder, int playable) const;

    const PictureLibrary &m_library;
    LetterPictures &m_letters;
    RandomSource &m_random;
    Bounds m_bounds;
};

// A round handed over with every picture decoded (a practice round after a
// level), not one that names its words only (a child's hard words).
bool hasAllPictures(const Round &round);
// The level folders of a language.
QStringList levelFolders(Language language);

// What a screen of `spec` plays: drawn as its rules say, or the pictures of
// the round handed over, with letter pictures of its own. Touches nothing
// but its arguments, so it may run on any thread.
LevelPictures prepareLevel(const PictureLibrary &library, RandomSource &random,
                           const LevelSpec &spec, const Round &handed,
                           const LevelSetup::Bounds &bounds);
