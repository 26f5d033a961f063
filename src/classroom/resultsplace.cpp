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
    safe.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
    return safe.isEmpty() ? QStringLiteral("unbekannt") : safe;
}

QString accountName() {
    const QString user = qEnvironmentVariable("USER", qEnvironmentVariable("LOGNAME"));
    return user.isEmpty() ? QDir::home().dirName() : user;
}
} // namespace

ResultsPlace ResultsPlace::fromSettings(const QSettings &settings) {
    const QString own = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    ResultsPlace place;
    place.folder = settings.value(QStringLiteral("results")).toString();
    if (place.folder.isEmpty())
        place.folder = own + QStringLiteral("/Ergebnisse");
    place.localFolder = own + QStringLiteral("/Ergebnisse dieses Computers");
    place.computer = QSysInfo::machineHostName();
    place.account = accountName();
    return place;
}

QString ResultsPlace::classListPath() const {
    return QDir(folder).filePath(QStringLiteral("Klassenliste.json"));
}

QString ResultsPlace::publishedName(const QString &copyId) const {
    return fileSafe(computer) + QLatin1Char('-') + fileSafe(account) + QLatin1Char('-') +
           fileSafe(copyId.left(8)) + QStringLiteral(".sqlite");
}

QString ResultsPlace::localDatabase(int instance) const {
    QString name = fileSafe(computer) + QLatin1Char('-') + fileSafe(account);
    if (instance > 1)
        name += QLatin1Char('-') + QString::number(instance);
    return QDir(localFolder).filePath(name + QStringLiteral(".sqlite"));
}
