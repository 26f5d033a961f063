/*
 * Implements LinkSafeFile's write path. open checks the target, creates the temporary file
 * exclusively without following links, and sets its mode. writeData loops until every byte is
 * written. commit syncs and closes the file, checks the target again, moves the temporary into
 * place and syncs the folder. Every failure passes through fail, which records the kind and errno
 * and sets a German errorString; cancelWriting is the shared clean-up for failures and the
 * destructor.
 */
#include "linksafefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Wraps the path in German low-high quotation marks, with native separators.
QString shown(const QString &path) {
    return QStringLiteral("\u201E%1\u201C").arg(QDir::toNativeSeparators(path));
}

// What a failed system call means for whoever wanted the file.
QString cause(int error) {
    // Groups errno values into short German reasons; any other value is shown with its number and
    // the system's text.
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("der Datenträger ist voll");
    case EROFS:
        return QStringLiteral("der Datenträger ist schreibgeschützt");
    case EACCES:
    case EPERM:
        return QStringLiteral("die Berechtigung zum Schreiben fehlt");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("der Ordner wurde nicht gefunden");
    case ENAMETOOLONG:
        return QStringLiteral("der Name ist für das Dateisystem zu lang");
    default:
        return QStringLiteral("Systemfehler %1 (%2)").arg(error).arg(qt_error_string(error));
    }
}

QString message(LinkSafeFile::Failure failure, int error, const QString &path,
                const QString &temporary) {
    using Failure = LinkSafeFile::Failure;
    const QString refused =
        QStringLiteral("Die Datei %1 wurde nicht geschrieben: ").arg(shown(path));
    switch (failure) {
    case Failure::None:
        break;
    case Failure::Link:
        return refused + QStringLiteral("an ihrer Stelle steht eine Verknüpfung, und durch eine "
                                        "Verknüpfung hindurch wird nie geschrieben.");
    case Failure::Directory:
        return refused + QStringLiteral("an ihrer Stelle steht ein Ordner.");
    case Failure::NotRegularFile:
        return refused + QStringLiteral("an ihrer Stelle steht keine gewöhnliche Datei.");
    case Failure::TemporaryExists:
        return refused +
               QStringLiteral("die Zwischendatei %1 gibt es schon.").arg(shown(temporary));
    case Failure::TargetExists:
        return refused + QStringLiteral("es gibt sie schon.");
    // Only System carries a cause from errno; the other kinds are stated by kind alone.
    case Failure::System:
        return QStringLiteral("Die Datei %1 konnte nicht geschrieben werden: %2.")
            .arg(shown(path), cause(error));
    }
    return {};
}

// Puts `from` at `to` unless something has that name; false with EEXIST when
// something has.
bool renameNoReplace(const QByteArray &from, const QByteArray &to) {
    // With RENAME_NOREPLACE the check for an existing name and the rename are one step, so a name
    // created meanwhile gives EEXIST and is not replaced.
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // EINVAL or ENOSYS means the flag or the call is unsupported; any other errno, EEXIST
    // included, is passed on to the caller.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // File systems without that rename: a hard link fails just as well when
    // the name is taken.
    if (::link(from.constData(), to.constData()) != 0)
        return false;
    ::unlink(from.constData());
    return true;
}

// The rename itself is only durable once its folder is on the disk.
void syncFolder(const QString &folder) {
    // Failures to open or sync the folder are ignored: the file is already in place, and commit
    // still returns true.
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

// The default temporary name is a dot, the target's file name, a 128-bit random id and ".part", in
// the target's folder.
LinkSafeFile::LinkSafeFile(QString path, mode_t mode, QObject *parent)
    : QIODevice(parent)
    , m_path(std::move(path))
    , m_mode(mode)
    , m_temporaryName(
          QStringLiteral(".%1.%2.part")
              .arg(QFileInfo(m_path).fileName(), QUuid::createUuid().toString(QUuid::Id128))) {}

// Unlinks an uncommitted temporary, so an object dropped between open and commit leaves nothing
// behind.
LinkSafeFile::~LinkSafeFile() {
    cancelWriting();
}

void LinkSafeFile::setTemporaryName(const QString &fileName) {
    m_temporaryName = fileName;
}

void LinkSafeFile::setReplacing(Replacing replacing) {
    m_replacing = replacing;
}

QString LinkSafeFile::temporaryPath() const {
    return QFileInfo(m_path).path() + QLatin1Char('/') + m_temporaryName;
}

bool LinkSafeFile::open(OpenMode mode) {
    // Refuses a second open while a temporary is owned, and any mode whose read, write and append
    // bits are not exactly WriteOnly; other flags such as Truncate pass.
    if (m_ownsTemporary || (mode & (ReadWrite | Append)) != WriteOnly) {
        qWarning("LinkSafeFile::open: only a new write, never a read or an append");
        return false;
    }
    // Failure state is cleared, so a retry after a failed open starts fresh.
    m_failure = Failure::None;
    m_systemError = 0;
    if (!targetFits())
        return false;
    // Exclusive and never through a link: a name planted in the folder is
    // refused, not opened.
    const int fd = ::open(QFile::encodeName(temporaryPath()).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    // With O_EXCL anything already at that name, a link included, gives EEXIST and becomes
    // TemporaryExists; other errors are System.
    if (fd < 0) {
        fail(errno == EEXIST ? Failure::TemporaryExists : Failure::System, errno);
        return false;
    }
    // From here the object owns the file, so every later failure must go through cancelWriting to
    // unlink it.
    m_fd = fd;
    m_ownsTemporary = true;
    // The final mode before the first byte, so that no account reads more
    // than it may at any moment, whatever the umask.
    if (::fchmod(fd, m_mode) != 0) {
        fail(Failure::System, errno);
        cancelWriting();
        return false;
    }
    // QIODevice::open is called last, so isOpen() becomes true only once the temporary exists with
    // its mode.
    return QIODevice::open(mode);
}

qint64 LinkSafeFile::readData(char *, qint64) {
    return -1;
}

qint64 LinkSafeFile::writeData(const char *data, qint64 size) {
    // Once any failure is recorded, every further write is refused, so commit sees the failure.
    if (m_fd < 0 || m_failure != Failure::None)
        return -1;
    qint64 done = 0;
    // write may store fewer bytes than asked, or fail with EINTR; both retry from where it
    // stopped. Example: for 10000 bytes, if the first call returns 4096, the next starts at data +
    // 4096 with 5904.
    while (done < size) {
        const ssize_t n = ::write(m_fd, data + done, size_t(size - done));
        if (n >= 0) {
            done += n;
        } else if (errno != EINTR) {
            fail(Failure::System, errno);
            return -1;
        }
    }
    return done;
}

// fsync comes before close and before the rename, so the bytes are on disk before the name shows
// them; a close error counts only when nothing failed earlier, keeping the first message.
bool LinkSafeFile::commit() {
    if (!m_ownsTemporary)
        return false;
    bool written = m_failure == Failure::None;
    if (written && ::fsync(m_fd) != 0) {
        fail(Failure::System, errno);
        written = false;
    }
    // A network share may report a failed write only now.
    if (::close(m_fd) != 0 && written) {
        fail(Failure::System, errno);
        written = false;
    }
    // The descriptor is released even when close failed; resetting it stops cancelWriting from
    // closing it again.
    m_fd = -1;
    QIODevice::close();
    // A link planted since open() is refused here; one planted after this
    // check is replaced by the rename, which never follows it.
    if (!written || !targetFits() || !place()) {
        cancelWriting();
        return false;
    }
    // Cleared only after the rename succeeded, so neither cancelWriting nor the destructor removes
    // the placed file.
    m_ownsTemporary = false;
    syncFolder(QFileInfo(m_path).path());
    return true;
}

// Each step checks or resets its own state, so a second call does nothing more; open, commit and
// the destructor all use it.
void LinkSafeFile::cancelWriting() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (m_ownsTemporary)
        ::unlink(QFile::encodeName(temporaryPath()).constData());
    m_ownsTemporary = false;
    if (isOpen())
        QIODevice::close();
}

// lstat sees a link itself, not what it points to. A missing target fits both modes; an existing
// regular file fits only with Replacing::RegularFile; any other lstat error is System.
bool LinkSafeFile::targetFits() {
    struct stat st;
    if (::lstat(QFile::encodeName(m_path).constData(), &st) != 0) {
        if (errno == ENOENT)
            return true;
        fail(Failure::System, errno);
    } else if (S_ISLNK(st.st_mode)) {
        fail(Failure::Link);
    } else if (S_ISDIR(st.st_mode)) {
        fail(Failure::Directory);
    } else if (!S_ISREG(st.st_mode)) {
        fail(Failure::NotRegularFile);
    } else if (m_replacing == Replacing::Nothing) {
        fail(Failure::TargetExists);
    } else {
        return true;
    }
    return false;
}

bool LinkSafeFile::place() {
    const QByteArray from = QFile::encodeName(temporaryPath());
    const QByteArray to = QFile::encodeName(m_path);
    // RegularFile uses a plain rename, which replaces the name in one step and never follows a
    // link there; Nothing uses renameNoReplace, so a file that appeared after targetFits is kept.
    if (m_replacing == Replacing::RegularFile ? ::rename(from.constData(), to.constData()) == 0
                                              : renameNoReplace(from, to))
        return true;
    // EEXIST in Nothing mode means a target appeared meanwhile; every other errno is System.
    fail(errno == EEXIST && m_replacing == Replacing::Nothing ? Failure::TargetExists
                                                              : Failure::System,
         errno);
    return false;
}

void LinkSafeFile::fail(Failure failure, int systemError) {
    m_failure = failure;
    m_systemError = systemError;
    // The message is built from the current temporary name, which TemporaryExists reports.
    setErrorString(message(failure, systemError, m_path, temporaryPath()));
}

// An empty result means success. The first failing step skips the rest, and the destructor of
// `file` then removes the temporary.
QString writeLinkSafe(const QString &path, const QByteArray &bytes, mode_t mode) {
    LinkSafeFile file(path, mode);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return {};
    return file.errorString();
}
