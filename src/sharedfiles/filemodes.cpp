#include "filemodes.h"

#include <QFile>

#include <sys/stat.h>

namespace filemodes {

mode_t ordinary() {
    // Read, not set and set back: another thread may be making a file in
    // that moment.
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            bool ok = false;
            const mode_t mask =
                line.startsWith("Umask:") ? line.mid(6).trimmed().toUInt(&ok, 8) : 0;
            if (ok)
                return 0666 & ~mask;
        }
    }
    // Kernels older than 4.7 do not show it.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

mode_t inFolder(const QString &folder) {
    struct stat st;
    const bool groupFolder =
        ::stat(QFile::encodeName(folder).constData(), &st) == 0 && (st.st_mode & S_ISGID);
    return groupFolder ? 0664 : ordinary();
}

} // namespace filemodes
