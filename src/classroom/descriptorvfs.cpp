/*
 * Registers an SQLite VFS that opens a main database from a numeric descriptor named in its file
 * name. It duplicates that descriptor and serves reads through a 256 KiB read-ahead window,
 * refuses writes and truncation, and does nothing for locks and syncs. Other files SQLite opens go
 * to the default VFS it wraps. uri() registers it once and builds the URI naming the descriptor.
 */
#include "descriptorvfs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace descriptorvfs {
namespace {
constexpr char vfsName[] = "tintenfunkel-descriptor";
constexpr char namePrefix[] = "descriptor-";
// SQLite asks for a page at a time, mostly the next one: a read of this
// many bytes serves the pages after it too, one system call (or one round
// trip to a share) instead of sixty-four.
constexpr int readAhead = 256 * 1024;

// base comes first so that the sqlite3_file SQLite hands over can be cast to this; ahead holds
// aheadSize bytes of the file from aheadStart, fewer than readAhead near its end.
struct DescriptorFile {
    sqlite3_file base;
    int fd;
    char *ahead;
    sqlite3_int64 aheadStart;
    int aheadSize;
};

DescriptorFile &descriptorFile(sqlite3_file *file) {
    return *reinterpret_cast<DescriptorFile *>(file);
}

int closeFile(sqlite3_file *file) {
    ::close(descriptorFile(file).fd);
    sqlite3_free(descriptorFile(file).ahead);
    return SQLITE_OK;
}

// Reads until `size` bytes are there, the end comes or an error (-1).
int readFully(int fd, char *into, int size, sqlite3_int64 offset) {
    // pread may return fewer bytes than asked; the loop retries after EINTR and stops early only
    // at end of file.
    int done = 0;
    while (done < size) {
        const ssize_t got = ::pread(fd, into + done, size_t(size - done), off_t(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += int(got);
    }
    return done;
}

int readFile(sqlite3_file *file, void *into, int amount, sqlite3_int64 offset) {
    DescriptorFile &f = descriptorFile(file);
    auto *bytes = static_cast<char *>(into);
    int done;
    if (amount < readAhead) {
        // aheadSize starts at 0, so the first small read always fills the window. With the window
        // at 0 holding 262144 bytes, a 4096-byte read at 8192 comes from memory, while one at
        // 262144 refills the window from there.
        if (offset < f.aheadStart || offset + amount > f.aheadStart + f.aheadSize) {
            const int got = readFully(f.fd, f.ahead, readAhead, offset);
            if (got < 0)
                return SQLITE_IOERR_READ;
            f.aheadStart = offset;
            f.aheadSize = got;
        }
        // Near end of file the window holds fewer bytes than asked, so done falls short and the
        // rest is zeroed below.
        done = int(std::min<sqlite3_int64>(amount, f.aheadStart + f.aheadSize - offset));
        std::memcpy(bytes, f.ahead + (offset - f.aheadStart), size_t(done));
    } else {
        // Reads as large as the window bypass it and leave it unchanged.
        done = readFully(f.fd, bytes, amount, offset);
        if (done < 0)
            return SQLITE_IOERR_READ;
    }
    if (done == amount)
        return SQLITE_OK;
    // SQLite wants the rest zeroed, whoever shortened the file meanwhile.
    std::memset(bytes + done, 0, size_t(amount - done));
    return SQLITE_IOERR_SHORT_READ;
}

int refuseWrite(sqlite3_file *, const void *, int, sqlite3_int64) {
    return SQLITE_READONLY;
}

int refuseTruncate(sqlite3_file *, sqlite3_int64) {
    return SQLITE_READONLY;
}

int sync(sqlite3_file *, int) {
    return SQLITE_OK;
}

int fileSize(sqlite3_file *file, sqlite3_int64 *size) {
    struct stat status {};
    // fstat on the descriptor gives the size of the open file even if its name now leads
    // elsewhere.
    if (::fstat(descriptorFile(file).fd, &status) != 0)
        return SQLITE_IOERR_FSTAT;
    *size = status.st_size;
    return SQLITE_OK;
}

int noLock(sqlite3_file *, int) {
    return SQLITE_OK;
}

int neverReserved(sqlite3_file *, int *reserved) {
    *reserved = 0;
    return SQLITE_OK;
}

int noControl(sqlite3_file *, int, void *) {
    return SQLITE_NOTFOUND;
}

int sectorSize(sqlite3_file *) {
    return 4096;
}

int immutable(sqlite3_file *) {
    return SQLITE_IOCAP_IMMUTABLE;
}

const sqlite3_io_methods methods = {1,         closeFile,  readFile,  refuseWrite, refuseTruncate,
                                    sync,      fileSize,   noLock,    noLock,      neverReserved,
                                    noControl, sectorSize, immutable, nullptr,     nullptr,
                                    nullptr,   nullptr,    nullptr,   nullptr};

int openFile(sqlite3_vfs *vfs, const char *name, sqlite3_file *file, int flags, int *outFlags) {
    auto *fallback = static_cast<sqlite3_vfs *>(vfs->pAppData);
    // Temporary tables and sorting go where SQLite puts them anyway.
    if (!(flags & SQLITE_OPEN_MAIN_DB))
        return fallback->xOpen(fallback, name, file, flags, outFlags);
    // Cleared first so that SQLite, on a failed open, does not call close on a file never set up.
    file->pMethods = nullptr;
    if (!name || std::strncmp(name, namePrefix, sizeof namePrefix - 1) != 0 ||
        (flags & (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)))
        return SQLITE_CANTOPEN;
    char *end = nullptr;
    const long descriptor = std::strtol(name + sizeof namePrefix - 1, &end, 10);
    // Only decimal digits up to the end: "descriptor-7" gives 7, while "descriptor-7x" or
    // "descriptor-" is refused.
    if (end == name + sizeof namePrefix - 1 || *end != '\0' || descriptor < 0)
        return SQLITE_CANTOPEN;
    auto *ahead = static_cast<char *>(sqlite3_malloc(readAhead));
    // The duplicate is close-on-exec and owned here, so the caller may close its own descriptor
    // once the connection is open.
    const int fd = ahead ? ::fcntl(int(descriptor), F_DUPFD_CLOEXEC, 0) : -1;
    if (fd < 0) {
        sqlite3_free(ahead);
        return SQLITE_CANTOPEN;
    }
    descriptorFile(file) = {{nullptr}, fd, ahead, 0, 0};
    file->pMethods = &methods;
    if (outFlags)
        *outFlags = SQLITE_OPEN_READONLY;
    return SQLITE_OK;
}

// No journal, no log beside a copy: whatever a folder holds by such a name
// is not looked at.
int nothingBeside(sqlite3_vfs *, const char *, int, int *exists) {
    *exists = 0;
    return SQLITE_OK;
}

int nameAsGiven(sqlite3_vfs *, const char *name, int size, char *out) {
    if (int(std::strlen(name)) >= size)
        return SQLITE_CANTOPEN;
    std::strcpy(out, name);
    return SQLITE_OK;
}

void registerOnce() {
    static const bool registered = [] {
        // A copy of the default VFS, which is kept as the fallback in pAppData; szOsFile is raised
        // so that both the fallback's files and DescriptorFile fit. It is registered without
        // becoming the default.
        static sqlite3_vfs vfs = *sqlite3_vfs_find(nullptr);
        vfs.pAppData = sqlite3_vfs_find(nullptr);
        vfs.pNext = nullptr;
        vfs.zName = vfsName;
        vfs.szOsFile = std::max(vfs.szOsFile, int(sizeof(DescriptorFile)));
        vfs.xOpen = openFile;
        vfs.xAccess = nothingBeside;
        vfs.xFullPathname = nameAsGiven;
        return sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
    }();
    (void)registered;
}
} // namespace

QString uri(int descriptor) {
    registerOnce();
    // Descriptor 5 gives "file:descriptor-5?vfs=tintenfunkel-descriptor&immutable=1".
    return QStringLiteral("file:%1%2?vfs=%3&immutable=1")
        .arg(QLatin1String(namePrefix))
        .arg(descriptor)
        .arg(QLatin1String(vfsName));
}

} // namespace descriptorvfs
