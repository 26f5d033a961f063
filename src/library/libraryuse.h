#pragma once

#include <QString>

// How this start of the program uses its picture library, for the teacher
// area: whether this account may change it, and why it is not the library
// the settings name, so that a teacher does not add pictures the class
// never sees.
struct LibraryUse {
    bool mayChange = true;
    // German; empty when the library in use is the one asked for.
    QString fallbackReason;

    // Whether this account may change the library at `root`: write its
    // password beside "Pics" and pictures into every folder of "Pics".
    static bool accountMayChange(const QString &root);
    // What the teacher area says in an account that may not (German).
    static QString readOnlyNotice(const QString &root);
};
