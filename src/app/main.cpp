/*
 * Starts the program. It sets up the look and gathers the settings, printer and speech services,
 * then registers every screen and opens the intro. The event loop then runs until the screen
 * manager reports the program's end.
 */
#include "allscreens.h"
#include "library/picturelibrary.h"
#include "look.h"
#include "playstate.h"
#include "results/systemprinter.h"
#include "screens.h"
#include "systemservices.h"
#include "systemspeech.h"

#include <QApplication>
#include <QDir>
#include <QSettings>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(appTitle);
    // The program's end is decided by Screens, not by windows, because a screen's window may close
    // before the next one is shown.
    QApplication::setQuitOnLastWindowClosed(false);
    look::install();

    // Organisation-neutral: ~/.config/tintenfunkel/tintenfunkel.conf, with an
    // administrator's defaults in /etc/xdg/tintenfunkel/tintenfunkel.conf.
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                       QStringLiteral("tintenfunkel"), QStringLiteral("tintenfunkel"));
    SystemServices system;
    Services services = system.services();
    services.settings = &settings;
    SystemPrinter printer;
    services.printer = &printer;
    SystemSpeech speech;
    services.speech = &speech;

    PlayState playState;
    PictureLibrary library(QDir::currentPath());
    Screens screens(services, playState, library);
    registerAllScreens(screens);
    // Queued, so quit runs only after the handler that ended the program has returned.
    QObject::connect(&screens, &Screens::programEnded, &app, &QApplication::quit,
                     Qt::QueuedConnection);

    screens.show(ScreenId::frmintro);
    return app.exec();
}
