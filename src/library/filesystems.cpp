#include "filesystems.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <linux/magic.h>
#include <sys/vfs.h>

namespace filesystems {

bool isNetworkType(qint64 type) {
    // The kernel's numbers are 32 bits; a 32-bit long carries the larger ones
    // negative.
    switch (quint32(type)) {
    case NFS_SUPER_MAGIC:
    case SMB_SUPER_MAGIC:
    case CIFS_SUPER_MAGIC:
    case SMB2_SUPER_MAGIC:
    case NCP_SUPER_MAGIC:
    case CODA_SUPER_MAGIC:
    case AFS_SUPER_MAGIC:
    case AFS_FS_MAGIC:
    case CEPH_SUPER_MAGIC:
    case V9FS_MAGIC:
    // A share opened in the file manager is mounted through FUSE (gvfs), and
    // so is one mounted with sshfs.
    case FUSE_SUPER_MAGIC:
        return true;
    default:
        return false;
    }
}

bool isOnNetwork(const QString &path) {
    QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    struct statfs info {};
    while (statfs(QFile::encodeName(existing).constData(), &info) != 0) {
        const QString parent = QFileInfo(existing).path();
        if (parent == existing)
            return false;
        existing = parent;
    }
    return isNetworkType(qint64(info.f_type));
}

} // namespace filesystems
