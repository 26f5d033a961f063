#include "appidentity.h"

#include "services.h"

#include <QGuiApplication>
#include <QIcon>

namespace appidentity {

void setNames() {
    // Lower case: it names ~/.local/share/tintenfunkel, as the settings do.
    QCoreApplication::setApplicationName(QStringLiteral("tintenfunkel"));
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setApplicationVersion(version());
    QGuiApplication::setApplicationDisplayName(appTitle);
    QGuiApplication::setDesktopFileName(appId);
}

void setWindowIcon() {
    QIcon fallback;
    for (const int size : {16, 32, 48, 64, 128, 256})
        fallback.addFile(QStringLiteral(":/icons/%1.png").arg(size), QSize(size, size));
    QGuiApplication::setWindowIcon(QIcon::fromTheme(appId, fallback));
}

QString version() {
    return QStringLiteral(TF_VERSION);
}

} // namespace appidentity
