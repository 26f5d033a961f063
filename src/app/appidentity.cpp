#include "appidentity.h"

#include "art.h"
#include "library/picture.h"
#include "services.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QtConcurrent/QtConcurrentRun>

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
    // Decoded on the art thread and set when ready: the first window does not
    // wait for it.
    initIconResources();
    QtConcurrent::run(&art::decoder(), [] {
        QList<QImage> sizes;
        for (const int size : {16, 32, 48, 64})
            sizes << decodePictureFile(QStringLiteral(":/icons/%1.png").arg(size));
        return sizes;
    }).then(qApp, [](const QList<QImage> &sizes) {
        QIcon icon;
        for (const QImage &image : sizes)
            icon.addPixmap(QPixmap::fromImage(image));
        QGuiApplication::setWindowIcon(icon);
    });
}

QString version() {
    return QStringLiteral(TF_VERSION);
}

} // namespace appidentity
