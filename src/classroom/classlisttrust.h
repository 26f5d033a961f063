#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

// Whether a class list may be believed. The list decides who plays and
// whose results are deleted, so it counts only where no account but the
// teachers could have written it: its folder and the file writable by
// their owner and group alone, no shared drop folder (sticky bit), owners
// that are root, this account or members of the group, no link, no FIFO,
// nothing larger than a class list can be.
namespace classlisttrust {

// Far above a school's classes (600 children take some 60 KB).
constexpr qint64 maxListBytes = 4 * 1024 * 1024;

// What lstat (or fstat of an opened file) says of a file or folder.
struct Facts {
    bool exists = false;
    bool isLink = false;
    bool isRegular = false;
    bool isDir = false;
    uint mode = 0; // the permission bits with setgid and sticky
    uint owner = 0;
    uint group = 0;
    qint64 size = 0;
};

// How accounts and groups are looked up; the system's outside tests.
struct Accounts {
    uint self = 0;
    std::function<bool(uint user, uint group)> isMember;
    std::function<QString(uint user)> userName;
    std::function<QString(uint group)> groupName;
    static Accounts system();
};

Facts factsOf(const QString &path);
Facts factsOfOpen(int fd);

// Why the folder `folderPath` cannot hold a class list that others trust,
// with what to change (German); empty when it can.
QString folderProblem(const QString &folderPath, const Facts &folder, const Accounts &accounts);
// The same for the list file itself, its folder already found sound.
QString fileProblem(const QString &listPath, const Facts &list, const Accounts &accounts);

} // namespace classlisttrust
