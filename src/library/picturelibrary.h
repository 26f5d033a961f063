#pragma once

#include "picture.h"

#include <QString>
#include <QStringList>
#include <functional>

// The "Pics" tree under the working directory: where the words live.
// Paths are written with "\" and matched without regard to letter case, one
// component at a time, so "Pics\Buchstaben\H.gif" finds h.gif.
class PictureLibrary {
public:
    // The folder all the others are in.
    static const QString topFolder;
    static const QString backgroundFolder;
    static const QString letterFolder;
    static const QString lettuceFolder;
    // A level shows this many pictures; a word has at most this many letters.
    static constexpr int picturesPerLevel = 25;
    static constexpr int maxWordLength = 13;

    explicit PictureLibrary(QString rootDir);

    QString rootDir() const { return m_root; }

    // Absolute path of a relative "\"-separated path; components that exist
    // in another case are found, those that do not exist are kept as given.
    QString resolve(const QString &relativePath) const;
    bool isFile(const QString &relativePath) const;
    bool isDir(const QString &relativePath) const;

    // Names of the visible regular files of a folder, sorted; empty when the
    // folder is missing or unreadable.
    QStringList listFiles(const QString &relativeFolder) const;

    Picture load(const QString &relativePath, const QSize &bound = QSize()) const;

    // The word of a picture file: its name without the last four characters.
    static QString wordOf(const QString &fileName);
    // "Pics\Buchstaben\" + letter + ".gif"
    static QString letterPath(const QString &letter);
    static QString join(const QString &folder, const QString &name);

    // The rule for a file a child can play: a name of at least four
    // characters, whose word (maybe empty) has at most 13 characters, each
    // with its letter picture. Whether the picture opens shows only when it
    // is read.
    static bool isPlayableFile(const QString &fileName,
                               const std::function<bool(QChar)> &hasLetterPicture);
    bool isPlayable(const QString &word) const;
    // The playable files of a folder whose word has a letter to write, for
    // worksheets and word pairs.
    QStringList playableFiles(const QString &relativeFolder) const;

private:
    QString m_root;
};
