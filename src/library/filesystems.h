#pragma once

#include <QString>
#include <QtGlobal>

// Whether a folder lies on a file system reached over the network, where a
// read waits for a server that may be away.
namespace filesystems {

// For the f_type that statfs() reports.
bool isNetworkType(qint64 type);

// For `path`, or the nearest folder above it that exists. Asks the file
// system, which may wait on a share that hangs: not for the window thread.
bool isOnNetwork(const QString &path);

} // namespace filesystems
