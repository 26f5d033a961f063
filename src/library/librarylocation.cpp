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

namespace librarylocation {

namespace {
const QString picsFolder = QStringLiteral("Pics");

QString quoted(const QString &path) {
    return QStringLiteral("\u201E%1\u201C").arg(QDir::toNativeSeparators(path));
}

bool holdsLibrary(const QString &root) {
    const PictureLibrary library(root);
    return library.isDir(QStringLiteral("Pics\\BilderD")) ||
           library.isDir(QStringLiteral("Pics\\BilderE"));
}

QString absolute(const QString &dir) {
    return QDir::cleanPath(QFileInfo(dir).absoluteFilePath());
}

bool copyTree(const QString &from, const QString &to) {
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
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

QString whyNoLibrary(const QString &dir) {
    const QFileInfo info(absolute(dir));
    if (!info.exists())
        return QStringLiteral("Der Ordner %1 für die Bildersammlung wurde nicht gefunden.")
            .arg(quoted(info.filePath()));
    if (!info.isDir())
        return QStringLiteral("%1 ist eine Datei und kein Ordner. Bitte den Ordner der "
                              "Bildersammlung angeben.")
            .arg(quoted(info.filePath()));
    return QStringLiteral("Im Ordner %1 liegt keine Bildersammlung: Es fehlt der Ordner "
                          "\u201EPics\u201C mit den Bilderordnern \u201EBilderD\u201C oder "
                          "\u201EBilderE\u201C.")
        .arg(quoted(info.filePath()));
}

Choice choose(const Candidates &candidates, const std::function<QString(const QString &)> &rootOf) {
    if (!candidates.commandLine.isEmpty()) {
        const QString root = rootOf(candidates.commandLine);
        return {Source::CommandLine, root,
                root.isEmpty() ? whyNoLibrary(candidates.commandLine) : QString()};
    }
    if (!candidates.settings.isEmpty()) {
        if (const QString root = rootOf(candidates.settings); !root.isEmpty())
            return {Source::Settings, root, {}};
        // A file server that is not mounted yet must not keep the class from playing.
        qCWarning(lcLibrary, "Bildersammlung aus den Einstellungen nicht nutzbar: %s",
                  qUtf8Printable(whyNoLibrary(candidates.settings)));
    }
    if (const QString root = rootOf(candidates.workingFolder); !root.isEmpty())
        return {Source::WorkingFolder, root, {}};
    return {Source::UserLibrary, candidates.userFolder, {}};
}

QString copyLibrary(const QString &shippedPics, const QString &userFolder) {
    const QString target = userFolder + QLatin1Char('/') + picsFolder;
    if (!QDir().mkpath(userFolder))
        return QStringLiteral("Der Ordner %1 konnte nicht angelegt werden.")
            .arg(quoted(userFolder));
    QTemporaryDir temporary(userFolder + QLatin1Char('/') + leftovers::libraryCopyPrefix +
                            QStringLiteral("XXXXXX"));
    const QString failed =
        QStringLiteral("Die Bildersammlung %1 konnte nicht nach %2 kopiert werden.")
            .arg(quoted(shippedPics), quoted(target));
    if (!temporary.isValid() || !copyTree(shippedPics, temporary.path()))
        return failed;
    if (QDir().rename(temporary.path(), target)) {
        temporary.setAutoRemove(false);
        return {};
    }
    // Another start of the program may have made the copy meanwhile.
    return QFileInfo(target).isDir() ? QString() : failed;
}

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
    if (!choice.problem.isEmpty())
        return {{}, choice.problem};
    if (choice.source != Source::UserLibrary || !libraryRoot(choice.root).isEmpty())
        return {choice.root, {}};

    const QString shipped = shippedPics();
    if (shipped.isEmpty())
        return {{},
                QStringLiteral("Es wurde keine Bildersammlung gefunden. Tintenfunkel sucht sie "
                               "im Ordner \u201EPics\u201C des Arbeitsordners, in %1 und in den "
                               "installierten Daten (tintenfunkel/Pics). Mit --library ORDNER "
                               "lässt sich ein anderer Ordner angeben.")
                    .arg(quoted(userFolder + QLatin1Char('/') + picsFolder))};
    if (firstUse == FirstUse::OnlyName)
        return {choice.root, {}};
    if (const QString failed = copyLibrary(shipped, userFolder); !failed.isEmpty()) {
        // The installed library still plays; only the teacher area cannot write.
        qCWarning(lcLibrary, "%s Es wird die installierte Sammlung benutzt.",
                  qUtf8Printable(failed));
        return {libraryRoot(shipped), {}};
    }
    return {choice.root, {}};
}

} // namespace librarylocation
