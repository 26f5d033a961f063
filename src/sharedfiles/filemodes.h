#pragma once

#include <QString>

#include <sys/types.h>

// The modes of the files the program makes.
namespace filemodes {

// What the umask leaves of 0666, as for any file a program makes.
mode_t ordinary();

// A folder that passes its group on (set-group bit) is shared through that
// group, as the package sets up the library: every account must read a new
// file there and every member of the group replace it (0664), whatever this
// account's umask. Elsewhere the umask decides: ordinary().
mode_t inFolder(const QString &folder);

} // namespace filemodes
