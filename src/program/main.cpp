#include "allscreens.h"
#include "app/appidentity.h"
#include "app/commandline.h"
#include "app/displaysetup.h"
#include "app/framereport.h"
#include "app/look.h"
#include "app/qttranslations.h"
#include "app/quitsignals.h"
#include "app/screens.h"
#include "app/systemservices.h"
#include "app/systemspeech.h"
#include "classroom/resultsrecorder.h"
#include "classroomcommands.h"
#include "library/leftovers.h"
#include "library/librarylocation.h"
#include "library/librarylog.h"
#include "library/libraryuse.h"
#include "library/picturelibrary.h"
#include "printing/systemprinter.h"
#include "resultsatexit.h"
#include "startscreen.h"
#include "teacher/libraryfiles.h"
#include "workers/pools.h"

#include <QApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QGuiApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace {
// How long the end of the program waits for the work on other threads.
constexpr int exitWaitMs = 2000;

void print(FILE *stream, const QString &text) {
    std::fputs(qPrintable(text + QLatin1Char('\n')), stream);
}
} // namespace

int main(int argc, char *argv[]) {
    appidentity::setNames();
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine commandLine = parseCommandLine(arguments);
    if (commandLine.action == CommandLine::Action::ShowHelp ||
        commandLine.action == CommandLine::Action::Refuse) {
        print(commandLine.exitCode() == 0 ? stdout : stderr, commandLine.text);
        return commandLine.exitCode();
    }
    // --version and the results commands need no display: they may be asked
    // on a server or over ssh.
    const bool windowless = commandLine.action != CommandLine::Action::Start;
    const bool versionOnly = commandLine.action == CommandLine::Action::ShowVersion;
    prepareDisplay();
    QFuture<void> fontConfiguration;
    if (!windowless) {
        openSessionBus();
        fontConfiguration = readFontConfiguration();
    }
    const std::unique_ptr<QCoreApplication> app =
        windowless ? std::make_unique<QCoreApplication>(argc, argv)
                   : std::make_unique<QApplication>(argc, argv);

    // Organisation-neutral: ~/.config/tintenfunkel/tintenfunkel.conf, with an
    // administrator's defaults in /etc/xdg/tintenfunkel/tintenfunkel.conf.
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                       QStringLiteral("tintenfunkel"), QStringLiteral("tintenfunkel"));
    // The class list lives beside the library unless the settings say where.
    const librarylocation::Located located = librarylocation::locate(
        commandLine.libraryDir, settings,
        windowless ? librarylocation::FirstUse::OnlyName : librarylocation::FirstUse::Copy);
    const ResultsPlace resultsPlace = ResultsPlace::fromSettings(settings, located.root);
    if (commandLine.action == CommandLine::Action::ImportClass ||
        commandLine.action == CommandLine::Action::ResultsCsv) {
        const CommandOutcome outcome =
            commandLine.action == CommandLine::Action::ImportClass
                ? importClass(resultsPlace, commandLine.className, commandLine.file)
                : writeResultsTable(resultsPlace, commandLine.file, commandLine.className);
        print(outcome.exitCode == 0 ? stdout : stderr, outcome.text);
        return outcome.exitCode;
    }
    if (versionOnly) {
        print(stdout, QStringLiteral("tintenfunkel ") + appidentity::version());
        if (!located.problem.isEmpty())
            print(stderr, located.problem);
        else if (!librarylocation::libraryRoot(located.root).isEmpty())
            print(stdout, QStringLiteral("Bildersammlung: ") +
                              QDir::toNativeSeparators(located.root + QStringLiteral("/Pics")));
        else
            print(stdout, QStringLiteral("Bildersammlung: %1 (beim ersten Start kopiert aus %2)")
                              .arg(QDir::toNativeSeparators(located.root + QStringLiteral("/Pics")),
                                   QDir::toNativeSeparators(librarylocation::shippedPics())));
        return 0;
    }

    reportFirstFrames();
    QApplication::setQuitOnLastWindowClosed(false);
    if (!qttranslations::installGerman())
        qWarning("Qt-Übersetzungen nicht gefunden (Paket qt6-translations-l10n): Qts eigene "
                 "Dialoge bleiben englisch.");
    fontConfiguration.waitForFinished();
    look::install();

    SystemServices system;
    Services services = system.services();
    services.settings = &settings;
    if (!located.problem.isEmpty()) {
        // No library, no game: say where it was looked for instead of a frozen intro.
        qCWarning(lcLibrary, "%s", qUtf8Printable(located.problem));
        services.dialogs->message(located.problem, appTitle, Dialogs::Icon::Critical);
        return 1;
    }
    const LibraryUse libraryUse{LibraryUse::accountMayChange(located.root), located.fallbackReason};
    services.libraryUse = &libraryUse;
    SystemPrinter printer;
    services.printer = &printer;
    SystemSpeech speech;
    services.speech = &speech;
    const ResultsAtExit results(resultsPlace);
    services.results = &results.results();

    PictureLibrary library(located.root);
    // What a start or a save killed midway left behind.
    const QDateTime now = QDateTime::currentDateTime();
    leftovers::removeStale(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation), now);
    libraryfiles::removeStaleTemporaries(library, now);
    Screens screens(services, library);
    registerAllScreens(screens);
    QObject::connect(&screens, &Screens::programEnded, app.get(), &QCoreApplication::quit,
                     Qt::QueuedConnection);
    // A logout, a closed terminal or Ctrl+C ends the program as its menu
    // does, and the results are published a last time on the way out.
    QuitSignals quitSignals;
    QObject::connect(&quitSignals, &QuitSignals::quitRequested, &screens, [&screens](int number) {
        qInfo("Signal %d: das Programm endet", number);
        screens.endProgram();
    });
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, &screens,
                     [&screens] { screens.endProgram(); });

    screens.show(ScreenId::Intro);
    // After the intro's own pictures, on the same thread.
    appidentity::setWindowIcon();
    // Once the intro is up: its first frame does not share the cores with them.
    QTimer::singleShot(1000, &screens, [&screens] { StartScreen::prefetchArt(screens); });
    const int status = app->exec();
    // The last publish and a read of the results still under way on a
    // worker share one deadline: a share that stopped answering does not
    // keep the program, and what was not published stays in the working
    // database for the next start.
    const QDeadlineTimer ending(exitWaitMs);
    results.results().finish(ending);
    if (!pools::waitForAll(ending))
        qWarning("Beim Beenden war noch eine Arbeit im Hintergrund nicht fertig (zum Beispiel "
                 "ein Lesen aus dem Ergebnisordner); das Programm endet trotzdem.");
    return status;
}
