#include "appidentity.h"

#include "library/picture.h"
#include "services.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>

// Outside any namespace, as the resource macro needs.
static void initIconResources() {
    Q_INIT_RESOURCE(icons);
}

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
    // Decoded by the program's own loader: an icon given file names asks
    // every image plugin whether it reads them, loading them all before the
    // first window shows. The installed theme icon is this same picture.
    // Up to 64 px: larger icons come from the installed theme through the
    // desktop entry, and every size here is kept decoded for the whole run.
    initIconResources();
    QIcon icon;
    for (const int size : {16, 32, 48, 64})
        icon.addPixmap(
            QPixmap::fromImage(decodePictureFile(QStringLiteral(":/icons/%1.png").arg(size))));
    QGuiApplication::setWindowIcon(icon);
}

QString version() {
    return QStringLiteral(TF_VERSION);
}

} // namespace appidentity
