/*
 * Builds the folders and file names of a class's results from settings and from this computer's
 * host name, account and machine id. fromSettings fills the fields once, and every other method
 * derives a path from them. Each part of a file name passes through fileSafe, so a host "raum 3"
 * appears as "raum_3".
 */
#include "resultsplace.h"

#include <QDir>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QSysInfo>

namespace {
// Safe in a file name on every share: letters, digits, "-" and "_".
QString fileSafe(const QString &text) {
    QString safe = text;
    // Every character outside the set becomes "_", umlauts included: "lena.m" gives "lena_m"; an
    // empty text gives "unbekannt".
    safe.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
    return safe.isEmpty() ? QStringLiteral("unbekannt") : safe;
}

QString accountName() {
    // USER first, then LOGNAME, and the home folder's name when both are empty.
    const QString user = qEnvironmentVariable("USER", qEnvironmentVariable("LOGNAME"));
    return user.isEmpty() ? QDir::home().dirName() : user;
}
} // namespace

ResultsPlace ResultsPlace::fromSettings(const QSettings &settings, const QString &libraryRoot) {
    const QString own = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    ResultsPlace place;
    place.folder = settings.value(QStringLiteral("results")).toString();
    if (place.folder.isEmpty())
        place.folder = own + QStringLiteral("/Ergebnisse");
    place.localFolder = own + QStringLiteral("/Ergebnisse dieses Computers");
    place.computer = QSysInfo::machineHostName();
    place.account = accountName();
    place.machineId = QString::fromLatin1(QSysInfo::machineUniqueId());
    place.classesFolder = settings.value(QStringLiteral("classes")).toString();
    // Both empty leaves classesFolder empty, and classListPath then returns an empty path.
    if (place.classesFolder.isEmpty() && !libraryRoot.isEmpty())
        place.classesFolder = QDir(libraryRoot).filePath(QStringLiteral("Klassen"));
    return place;
}

namespace {
const QString classListName = QStringLiteral("Klassenliste.json");
}

QString ResultsPlace::classListPath() const {
    return classesFolder.isEmpty() ? QString() : QDir(classesFolder).filePath(classListName);
}

QString ResultsPlace::formerClassListPath() const {
    return QDir(folder).filePath(classListName);
}

namespace {
constexpr int shortId = 8;
}

QString ResultsPlace::publishedName(const QString &copyId) const {
    // Computer "raum3" and account "lena" give "raum3-lena-", then the first eight characters of
    // the machine id and of copyId; the machine part is left out when the id is empty.
    QString name = fileSafe(computer) + QLatin1Char('-') + fileSafe(account) + QLatin1Char('-');
    if (!machineId.isEmpty())
        name += fileSafe(machineId.left(shortId)) + QLatin1Char('-');
    return name + fileSafe(copyId.left(shortId)) + QStringLiteral(".sqlite");
}

QString ResultsPlace::localDatabase(int instance) const {
    QString name = fileSafe(computer) + QLatin1Char('-') + fileSafe(account);
    // Instance 1 has no number, so the first copy gives "raum3-lena.sqlite" and the second gives
    // "raum3-lena-2.sqlite".
    if (instance > 1)
        name += QLatin1Char('-') + QString::number(instance);
    return QDir(localFolder).filePath(name + QStringLiteral(".sqlite"));
}

QString ResultsPlace::asideDatabase(int instance, const QString &otherMachineId,
                                    const QString &copyId) const {
    QString path = localDatabase(instance);
    // The extension is cut off and put back after the note, so the aside file sits beside the
    // working database with the same name stem.
    path.chop(int(qstrlen(".sqlite")));
    return path + QStringLiteral(" (von anderem Computer %1-%2).sqlite")
                      .arg(fileSafe(otherMachineId.left(shortId)), fileSafe(copyId.left(shortId)));
}
