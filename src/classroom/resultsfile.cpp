/*
 * Opens a results file by path without following a link and without blocking on a FIFO, then
 * judges it only through that open descriptor. The constructor maps a failed open to a short
 * problem text, and check() looks at what fstat reports and at the first bytes read. When the open
 * fails with EACCES, forbidden() is set instead of a problem. Depending on Read, check stops after
 * the header, reads the whole file into m_bytes, or leaves the descriptor to be kept, and it is
 * kept only when no problem was found.
 */
#include "resultsfile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// sizeof this literal counts its terminating zero, so sixteen bytes are compared: the fifteen
// letters and the zero byte that follows them in every SQLite header.
constexpr char sqliteHeader[] = "SQLite format 3";

QString unreadable() {
    return QStringLiteral("nicht lesbar");
}

QString notARegularFile() {
    return QStringLiteral("keine gewöhnliche Datei");
}

// Reads until `size` bytes are there, the end comes or an error.
qint64 readFully(int fd, char *into, qint64 size) {
    qint64 done = 0;
    while (done < size) {
        // The offset equals the bytes already read, so each retry continues where the last one
        // stopped without moving the descriptor's position; EINTR is retried, while end of file or
        // an error stops and returns a shorter count.
        const ssize_t got = ::pread(fd, into + done, size_t(size - done), done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += got;
    }
    return done;
}
} // namespace

ResultsFile::ResultsFile(const QString &path, qint64 maxBytes, Read read) {
    // No link is followed, and a FIFO opens at once instead of waiting for
    // a writer that a child's account may never send.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        m_detail = QString::fromLocal8Bit(std::strerror(error));
        switch (error) {
        // No problem text here: the caller tells another account's file apart through forbidden()
        // and skips it quietly.
        case EACCES:
            m_forbidden = true;
            break;
        case ENOENT:
            m_problem = QStringLiteral("fehlt");
            break;
        case ELOOP:
            m_problem = notARegularFile();
            m_detail = QStringLiteral("ein Verweis");
            break;
        case ENXIO: // a socket
            m_problem = notARegularFile();
            break;
        default:
            m_problem = unreadable();
        }
        return;
    }
    check(fd, maxBytes, read);
    // On any problem, or when the descriptor is not to be kept, it is closed here, so it is never
    // left open unowned.
    if (read == Read::Kept && m_problem.isEmpty())
        m_fd = fd;
    else
        ::close(fd);
}

ResultsFile::~ResultsFile() {
    if (m_fd >= 0)
        ::close(m_fd);
}

void ResultsFile::check(int fd, qint64 maxBytes, Read read) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        m_problem = unreadable();
        m_detail = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    if (!S_ISREG(status.st_mode)) {
        m_problem = notARegularFile();
        m_detail = S_ISFIFO(status.st_mode)
                       ? QStringLiteral("eine FIFO")
                       : QStringLiteral("Art %1").arg(status.st_mode & S_IFMT, 0, 8);
        return;
    }
    // Whole seconds and nanoseconds become milliseconds: 1700000000 s and 250000000 ns give
    // 1700000000250.
    m_modifiedMs = qint64(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1000000;
    const qint64 size = status.st_size;
    m_size = size;
    if (size == 0) {
        m_problem = QStringLiteral("leere Datei");
        return;
    }
    if (size > maxBytes) {
        // With the 64 MiB limit this reads "größer als 64 MiB"; the exact byte count goes to the
        // detail.
        m_problem = QStringLiteral("größer als %1 MiB").arg(maxBytes / (1024 * 1024));
        m_detail = QStringLiteral("%1 Bytes").arg(size);
        return;
    }
    char header[sizeof sqliteHeader];
    if (readFully(fd, header, sizeof header) != qint64(sizeof header) ||
        std::memcmp(header, sqliteHeader, sizeof header) != 0) {
        m_problem = QStringLiteral("keine Ergebnis-Datenbank");
        return;
    }
    // HeaderOnly and Kept end here; only Whole goes on to read every byte.
    if (read != Read::Whole)
        return;
    m_bytes.resize(size);
    // A count short of the size fstat gave means the file shrank after the check, and the partial
    // bytes are dropped.
    if (readFully(fd, m_bytes.data(), size) != size) {
        m_bytes.clear();
        m_problem = unreadable();
        m_detail = QStringLiteral("kürzer als angegeben");
    }
}
