/*
 * Keeps owner-only local copies of shared results files: prepare() makes the folder and prunes
 * copies the share no longer lists, and fetch() reuses a copy whose size and time match, refreshes
 * it otherwise, or falls back to the shared path and removes any stale copy.
 */
#include "copycache.h"

#include "resultsfile.h"
#include "sharedfiles/linksafefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>

namespace {
qint64 modifiedMs(const struct stat &status) {
    // Milliseconds with the nanoseconds cut off: 12 s and 345678901 ns give 12345, the same
    // precision the copy's time is set with below.
    return qint64(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1000000;
}
} // namespace

CopyCache::CopyCache(QString folder)
    : m_folder(std::move(folder)) {}

QString CopyCache::defaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
           QStringLiteral("/Ergebniskopien");
}

bool CopyCache::prepare(const QStringList &names) const {
    if (!QDir().mkpath(m_folder) ||
        !QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                             QFileDevice::ExeOwner))
        return false;
    // Only *.sqlite files whose names are absent from names are removed; any other file in the
    // folder stays.
    const QSet<QString> shared(names.begin(), names.end());
    const QDir dir(m_folder);
    for (const QString &name : dir.entryList({QStringLiteral("*.sqlite")}, QDir::Files)) {
        if (!shared.contains(name))
            QFile::remove(dir.filePath(name));
    }
    return true;
}

QString CopyCache::fetch(const QString &sharedPath) const {
    const QString cached = QDir(m_folder).filePath(QFileInfo(sharedPath).fileName());
    struct stat shared {
    }, kept{};
    // lstat does not follow a link, so a link or any other non-regular file at the shared path
    // gets no copy.
    if (::lstat(QFile::encodeName(sharedPath).constData(), &shared) != 0 ||
        !S_ISREG(shared.st_mode)) {
        QFile::remove(cached);
        return sharedPath;
    }
    if (::stat(QFile::encodeName(cached).constData(), &kept) == 0 && S_ISREG(kept.st_mode) &&
        kept.st_size == shared.st_size && modifiedMs(kept) == modifiedMs(shared))
        return cached;
    ResultsFile file(sharedPath, ResultsFile::maxCopyBytes, ResultsFile::Read::Whole);
    // Private like the folder, and never through a link planted in it.
    if (file.forbidden() || !file.problem().isEmpty() ||
        !writeLinkSafe(cached, file.bytes(), 0600).isEmpty()) {
        QFile::remove(cached);
        return sharedPath;
    }
    // The copy's own time, as its descriptor gave it: the next read knows
    // it unchanged by its size and time, and the reader's latest possible
    // date stays the shared copy's.
    const qint64 ms = file.modifiedMs();
    // The access time is left as is, and the modification time comes from ms: 1234567 gives 1234 s
    // and 567000000 ns.
    const struct timespec times[2] = {{0, UTIME_OMIT}, {ms / 1000, (ms % 1000) * 1000000}};
    if (::utimensat(AT_FDCWD, QFile::encodeName(cached).constData(), times, AT_SYMLINK_NOFOLLOW) !=
        0) {
        QFile::remove(cached);
        return sharedPath;
    }
    return cached;
}
