/*
 * Checks whether the current account may write anywhere in the picture library, and builds the
 * German notice shown when it may not.
 */
#include "libraryuse.h"

#include "picturelibrary.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace {
bool mayWriteIn(const QString &dir) {
    // The effective ids decide, as they do for the writes themselves.
    return ::faccessat(AT_FDCWD, QFile::encodeName(dir).constData(), W_OK | X_OK, AT_EACCESS) ==
           0;
}
} // namespace

// Checks the root, then Pics, then every folder below it; one folder without write and search
// rights is enough to refuse, e.g. a read-only BilderD.
bool LibraryUse::accountMayChange(const QString &root) {
    const QString pics = PictureLibrary(root).resolve(QStringLiteral("Pics"));
    if (!mayWriteIn(root) || !mayWriteIn(pics))
        return false;
    for (QDirIterator it(pics, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
         it.hasNext();) {
        if (!mayWriteIn(it.next()))
            return false;
    }
    return true;
}

QString LibraryUse::readOnlyNotice(const QString &root) {
    return QStringLiteral("Dieses Benutzerkonto darf die Bildersammlung in \u201E%1\u201C nicht "
                          "ändern. Bitte mit einem Lehrerkonto anmelden.")
        .arg(QDir::toNativeSeparators(PictureLibrary(root).resolve(QStringLiteral("Pics"))));
}
