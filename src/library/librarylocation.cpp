/*
 * Finds the folder that holds the picture library for this start and sets up the user's own copy
 * when needed. locate() gathers four candidates (command line, the settings' "library" key, the
 * working folder, the user's data folder) and hands them to choose(), which tests each with
 * libraryRoot(). A folder holds a library when its "Pics" has BilderD or BilderE. When the user's
 * folder is chosen but holds no library yet, shippedPics() finds the installed one and
 * copyLibrary() copies it through a hidden temporary folder that is renamed into place. Failures
 * come back as German messages for the teacher, not as errors.
 */
#include "librarylocation.h"

#include "leftovers.h"
#include "librarylog.h"
#include "picturelibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

namespace librarylocation {

namespace {
// Matched without regard to case where the user names the folder; the user's own copy is always
// made under exactly this name.
const QString picsFolder = QStringLiteral("Pics");

// Wraps the path in German low and high quotation marks, with the platform's separators, for the
// messages below.
QString quoted(const QString &path) {
    return QStringLiteral("\u201E%1\u201C").arg(QDir::toNativeSeparators(path));
}

// PictureLibrary resolves these backslash paths without regard to case or Unicode form, so
// "pics/bilderd" counts as well.
bool holdsLibrary(const QString &root) {
    const PictureLibrary library(root);
    return library.isDir(QStringLiteral("Pics\\BilderD")) ||
           library.isDir(QStringLiteral("Pics\\BilderE"));
}

// AT_EACCESS checks with the effective ids; listing a folder needs both read and search (execute)
// rights.
bool mayRead(const QString &dir) {
    return ::faccessat(AT_FDCWD, QFile::encodeName(dir).constData(), R_OK | X_OK, AT_EACCESS) ==
           0;
}

// cleanPath drops trailing slashes and "." or "..", so libraryRoot sees the real last name:
// "/srv/schule/Pics/" becomes "/srv/schule/Pics".
QString absolute(const QString &dir) {
    return QDir::cleanPath(QFileInfo(dir).absoluteFilePath());
}

// Copies hidden entries too and stops at the first folder or file that cannot be made; the caller
// removes the partial copy.
bool copyTree(const QString &from, const QString &to) {
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        // The source's place below `from`, kept below `to`: "from/BilderD/Hund.jpg" becomes
        // "to/BilderD/Hund.jpg".
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(source);
        if (it.fileInfo().isDir()) {
            if (!QDir().mkpath(target))
                return false;
            continue;
        }
        if (!QFile::copy(source, target))
            return false;
        // Installed files are read-only; the user's copy is the user's to change.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                          QFile::ReadOther);
    }
    return true;
}
} // namespace

// Tries `dir` itself first, then, when its last name is "Pics" in any case, its parent:
// "/srv/schule/pics" gives "/srv/schule" when that holds Pics\BilderD.
QString libraryRoot(const QString &dir) {
    if (dir.isEmpty())
        return {};
    const QString path = absolute(dir);
    if (holdsLibrary(path))
        return path;
    const QFileInfo info(path);
    if (info.fileName().compare(picsFolder, Qt::CaseInsensitive) == 0 && holdsLibrary(info.path()))
        return info.path();
    return {};
}

// The first of these that applies is the message: missing, a file, unreadable (the folder or its
// Pics), and otherwise no picture folders.
QString whyNoLibrary(const QString &dir) {
    const QFileInfo info(absolute(dir));
    if (!info.exists())
        return QStringLiteral("Der Ordner %1 für die Bildersammlung wurde nicht gefunden.")
            .arg(quoted(info.filePath()));
    if (!info.isDir())
        return QStringLiteral("%1 ist eine Datei und kein Ordner. Bitte den Ordner der "
                              "Bildersammlung angeben.")
            .arg(quoted(info.filePath()));
    // Found in any case; it is only tested for reading when it exists as a folder.
    const QString pics = PictureLibrary(info.filePath()).resolve(picsFolder);
    for (const QString &folder : {info.filePath(), pics}) {
        if (QFileInfo(folder).isDir() && !mayRead(folder))
            return QStringLiteral("Dieses Benutzerkonto darf den Ordner %1 der Bildersammlung "
                                  "nicht lesen.")
                .arg(quoted(folder));
    }
    return QStringLiteral("Im Ordner %1 liegt keine Bildersammlung: Es fehlt der Ordner "
                          "\u201EPics\u201C mit den Bilderordnern \u201EBilderD\u201C oder "
                          "\u201EBilderE\u201C.")
        .arg(quoted(info.filePath()));
}

// A command-line folder is final: when it fails, that is reported as the problem and nothing else
// is tried. A settings folder that fails is logged, noted in passedOver, and the search goes on.
// The user folder is returned unchecked; locate() checks it.
Choice choose(const Candidates &candidates, const std::function<QString(const QString &)> &rootOf) {
    if (!candidates.commandLine.isEmpty()) {
        const QString root = rootOf(candidates.commandLine);
        return {Source::CommandLine, root,
                root.isEmpty() ? whyNoLibrary(candidates.commandLine) : QString(), {}};
    }
    QString passedOver;
    if (!candidates.settings.isEmpty()) {
        if (const QString root = rootOf(candidates.settings); !root.isEmpty())
            return {Source::Settings, root, {}, {}};
        // A file server that is not mounted yet must not keep the class from playing.
        passedOver = whyNoLibrary(candidates.settings);
        qCWarning(lcLibrary, "Bildersammlung aus den Einstellungen nicht nutzbar: %s",
                  qUtf8Printable(passedOver));
    }
    // passedOver goes along with the working folder too, so the teacher learns why the settings'
    // library is not in use.
    if (const QString root = rootOf(candidates.workingFolder); !root.isEmpty())
        return {Source::WorkingFolder, root, {}, passedOver};
    return {Source::UserLibrary, candidates.userFolder, {}, passedOver};
}

QString copyLibrary(const QString &shippedPics, const QString &userFolder) {
    const QString target = userFolder + QLatin1Char('/') + picsFolder;
    if (!QDir().mkpath(userFolder))
        return QStringLiteral("Der Ordner %1 konnte nicht angelegt werden.")
            .arg(quoted(userFolder));
    // A uniquely named hidden folder with the leftovers prefix; with auto-removal on it is deleted
    // when the function returns, so a failed copy leaves nothing. A killed start leaves it for
    // leftovers::removeStale.
    QTemporaryDir temporary(userFolder + QLatin1Char('/') + leftovers::libraryCopyPrefix +
                            QStringLiteral("XXXXXX"));
    const QString failed =
        QStringLiteral("Die Bildersammlung %1 konnte nicht nach %2 kopiert werden.")
            .arg(quoted(shippedPics), quoted(target));
    if (!temporary.isValid() || !copyTree(shippedPics, temporary.path()))
        return failed;
    if (QDir().rename(temporary.path(), target)) {
        // The renamed folder is now the library; auto-removal would delete it.
        temporary.setAutoRemove(false);
        return {};
    }
    // Another start of the program may have made the copy meanwhile.
    return QFileInfo(target).isDir() ? QString() : failed;
}

// The data folders are tried in their standard order, then the one beside the executable. The
// "Pics" folder itself is returned, not its parent: libraryRoot() turns it into the root.
QString shippedPics() {
    const QString relative = QStringLiteral("tintenfunkel/") + picsFolder;
    QStringList found = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, relative,
                                                  QStandardPaths::LocateDirectory);
    // An installation outside the data folders, e.g. in /opt, has it beside bin/.
    found << QCoreApplication::applicationDirPath() + QStringLiteral("/../share/") + relative;
    for (const QString &dir : qAsConst(found)) {
        if (!libraryRoot(dir).isEmpty())
            return QDir::cleanPath(dir);
    }
    return {};
}

Located locate(const QString &commandLineDir, const QSettings &settings, FirstUse firstUse) {
    const QString userFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const Choice choice =
        choose({commandLineDir, settings.value(QStringLiteral("library")).toString(),
                QDir::currentPath(), userFolder});
    // Only a failed command-line folder gives a problem here; no game can start then.
    if (!choice.problem.isEmpty())
        return {{}, choice.problem, {}};
    QStringList why;
    if (!choice.passedOver.isEmpty())
        why << QStringLiteral("Die in den Einstellungen genannte Bildersammlung kann nicht "
                              "benutzt werden: %1 Hier hinzugefügte Bilder fehlen auf den "
                              "Computern, die die eingestellte Sammlung benutzen.")
                   .arg(choice.passedOver);
    QString root = choice.root;
    // The user's folder is chosen but holds no library yet: it is filled from the installed one.
    if (choice.source == Source::UserLibrary && libraryRoot(root).isEmpty()) {
        const QString shipped = shippedPics();
        if (shipped.isEmpty())
            return {{},
                    QStringLiteral("Es wurde keine Bildersammlung gefunden. Tintenfunkel sucht "
                                   "sie im Ordner \u201EPics\u201C des Arbeitsordners, in %1 und "
                                   "in den installierten Daten (tintenfunkel/Pics). Mit --library "
                                   "ORDNER lässt sich ein anderer Ordner angeben.")
                        .arg(quoted(userFolder + QLatin1Char('/') + picsFolder)),
                    {}};
        // The folder is named though it holds no library, and nothing is copied.
        if (firstUse == FirstUse::OnlyName)
            return {root, {}, why.join(QLatin1Char(' '))};
        if (const QString failed = copyLibrary(shipped, userFolder); !failed.isEmpty()) {
            // The installed library still plays; only the teacher area cannot write.
            qCWarning(lcLibrary, "%s Es wird die installierte Sammlung benutzt.",
                      qUtf8Printable(failed));
            why << failed;
            // libraryRoot() of ".../tintenfunkel/Pics" is ".../tintenfunkel", the folder holding
            // Pics.
            root = libraryRoot(shipped);
        }
    }
    // The closing sentence naming the library in use is added only when there is already a reason
    // to give.
    if (!why.isEmpty())
        why << QStringLiteral("In Gebrauch ist die Bildersammlung in %1.")
                   .arg(quoted(root + QLatin1Char('/') + picsFolder));
    return {root, {}, why.join(QLatin1Char(' '))};
}

} // namespace librarylocation
