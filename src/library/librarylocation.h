#pragma once

#include <QString>
#include <functional>

class QSettings;

// Where the picture library is: the folder that holds "Pics". Tried in this
// order, the first that holds a library wins: --library, the "library" key of
// the settings, the working folder, the user's own library (copied from the
// installed one on first use, so the teacher area can write in it).
namespace librarylocation {

enum class Source { CommandLine, Settings, WorkingFolder, UserLibrary };

struct Candidates {
    QString commandLine; // empty: not given
    QString settings;    // empty: not set
    QString workingFolder;
    QString userFolder; // holds the user's "Pics", which may not exist yet
};

struct Choice {
    Source source = Source::UserLibrary;
    QString root;
    // Why a named folder cannot serve (German); empty when it can.
    QString problem;
    // Why the library of the settings was passed over (German); empty when
    // it was not.
    QString passedOver;
};

// The folder holding a library with picture folders, for `dir` itself or,
// when `dir` is the "Pics" folder, for its parent; empty when there is none.
QString libraryRoot(const QString &dir);

// Picks the library from the candidates; `rootOf` is libraryRoot() outside
// tests. A folder named on the command line must hold a library; the others
// are skipped when they do not, and the user's library is the last resort.
Choice choose(const Candidates &candidates,
              const std::function<QString(const QString &)> &rootOf = libraryRoot);

// Why `dir`, named by the user, holds no library (German, naming the folder).
QString whyNoLibrary(const QString &dir);

// Copies the "Pics" folder `shippedPics` to `userFolder`/Pics through a
// temporary folder beside it: a failed copy leaves nothing behind. Empty on
// success (also when another program made the copy first), else why not.
QString copyLibrary(const QString &shippedPics, const QString &userFolder);

// The installed library ("tintenfunkel/Pics" in the data folders); empty
// when none is installed.
QString shippedPics();

struct Located {
    QString root;
    QString problem; // German; the program cannot start a game when set
    // Why another library than the one asked for is in use (German), for
    // the teacher.
    QString fallbackReason;
};

// Whether the user's copy of the installed library is made when missing, or
// only named (the root then holds no library yet): --version looks and
// changes nothing.
enum class FirstUse { Copy, OnlyName };

// The library of this start, reading the settings and the standard folders
// and making the user's copy on first use.
Located locate(const QString &commandLineDir, const QSettings &settings,
               FirstUse firstUse = FirstUse::Copy);

} // namespace librarylocation
