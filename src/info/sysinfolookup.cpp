/*
 * Finds the system's information program and returns an empty string when there is none. On
 * Windows it reads two registry entries in turn; elsewhere it takes the first known program found
 * on the search paths.
 */
#include "sysinfolookup.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace sysinfo {

#ifdef Q_OS_WIN
QString findProgram(const QStringList &) {
    const QSettings path(
        QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
        QSettings::NativeFormat);
    const QString registered = path.value(QStringLiteral("PATH")).toString();
    // The registered path is returned without checking that the file exists; only the folder
    // fallback below checks.
    if (!registered.isEmpty())
        return registered;
    const QSettings folder(
        QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location"),
        QSettings::NativeFormat);
    const QString dir = folder.value(QStringLiteral("MSINFO")).toString();
    const QString program = dir + QStringLiteral("\\MSINFO32.EXE");
    // The program is returned only if the folder entry exists and the file is really there.
    return !dir.isEmpty() && QFileInfo(program).isFile() ? program : QString();
}
#else
QString findProgram(const QStringList &searchPaths) {
    // Desktop system-information and monitor programs, best match first.
    for (const char *name :
         {"hardinfo", "kinfocenter", "gnome-system-monitor", "mate-system-monitor"}) {
        // An empty searchPaths list makes findExecutable search PATH.
        const QString found =
            QStandardPaths::findExecutable(QString::fromLatin1(name), searchPaths);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}
#endif

} // namespace sysinfo
