#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <sys/types.h>

// A file written into a folder that other accounts may write too. Like
// QSaveFile it appears whole or not at all, but it never writes through a
// link: the bytes go into a temporary file beside the target, created
// exclusively under a random name and given its final mode before the first
// byte, synced to the disk, then renamed over the target. A target that is a
// link, a folder or anything but a regular file is refused. Failures are
// German sentences naming the file; the temporary file never stays behind.
class LinkSafeFile : public QIODevice {
    Q_OBJECT

public:
    // What may stand at the target's place: a regular file it replaces, or
    // nothing at all (a file that appears meanwhile is never replaced).
    enum class Replacing { RegularFile, Nothing };
    enum class Failure {
        None,
        Link,
        Directory,
        NotRegularFile,
        TemporaryExists,
        TargetExists,
        System
    };

    // `mode` is the file's mode exactly, whatever the umask.
    LinkSafeFile(QString path, mode_t mode, QObject *parent = nullptr);
    // Removes the temporary file unless it was committed.
    ~LinkSafeFile() override;

    // The temporary file's name in the target's folder, for callers whose
    // clean-up knows their names; by default ".<name>.<random>.part".
    // Before open().
    void setTemporaryName(const QString &fileName);
    void setReplacing(Replacing replacing);

    // Only for writing: refuses an unfit target at once, then creates the
    // temporary file, empty, with its mode.
    bool open(OpenMode mode) override;
    // Syncs the temporary file and renames it over the target, checked once
    // more just before. False, with errorString(), when anything failed.
    bool commit();
    // Discards what was written; the target stays as it was.
    void cancelWriting();

    // Where the bytes go until commit(): for writers that need a path, such
    // as SQLite's VACUUM INTO, which takes an existing empty file.
    QString temporaryPath() const;
    Failure failure() const { return m_failure; }
    // The error number of the system call that failed (Failure::System).
    int systemError() const { return m_systemError; }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    bool targetFits();
    bool place();
    void fail(Failure failure, int systemError = 0);

    const QString m_path;
    const mode_t m_mode;
    QString m_temporaryName;
    Replacing m_replacing = Replacing::RegularFile;
    int m_fd = -1;
    bool m_ownsTemporary = false;
    Failure m_failure = Failure::None;
    int m_systemError = 0;
};

// `bytes` as the whole content of `path`, written with LinkSafeFile; empty
// when written, otherwise why not.
QString writeLinkSafe(const QString &path, const QByteArray &bytes, mode_t mode);
