#pragma once

#include <QString>
#include <QStringList>

// The copies of a results folder on a file share, kept in a folder of this
// account's own on its own disk: a copy is fetched (its checked bytes, read
// in one go) only when its size or time changed, and read from here, page
// by page, as often as needed. Over a share a page read costs a round trip;
// a whole copy read at once costs little more than one.
class CopyCache {
public:
    explicit CopyCache(QString folder);

    // In the account's cache folder.
    static QString defaultFolder();

    // Makes the folder, this account's alone, and drops the copies that
    // `names` (the file names in the shared folder) no longer has. False
    // when the folder cannot be had.
    bool prepare(const QStringList &names) const;
    // Where to read the copy at `sharedPath`: its fresh copy here, fetched
    // now if needed; or `sharedPath` itself where no copy can be made (no
    // regular file, unreadable, too large, no database), so that the read
    // finds out and names why.
    QString fetch(const QString &sharedPath) const;

private:
    QString m_folder;
};
