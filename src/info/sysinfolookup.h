#pragma once

#include <QString>
#include <QStringList>

namespace sysinfo {

// The system's information program: on Windows where the registry says it
// is, elsewhere the first known one found in `searchPaths` (empty: PATH).
// Empty when there is none.
QString findProgram(const QStringList &searchPaths = {});

} // namespace sysinfo
