/*
 * Names temporary save files and clears out stale leftovers. newSaveName adds six random letters
 * or digits to the save prefix. removeStale deletes any entry in a folder that matches either
 * prefix and is older than staleAfter.
 */
#include "leftovers.h"

#include "librarylog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace leftovers {

QString newSaveName() {
    static const QString alphabet =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    QString name = savePrefix;
    for (int i = 0; i < 6; ++i)
        name += alphabet.at(QRandomGenerator::system()->bounded(int(alphabet.size())));
    return name;
}

int removeStale(const QString &folder, const QDateTime &now) {
    // Built once and escaped, so prefix characters match literally; group 1 records which prefix
    // matched.
    static const QRegularExpression ours(QStringLiteral("^(%1|%2)[A-Za-z0-9]{6}$")
                                             .arg(QRegularExpression::escape(libraryCopyPrefix),
                                                  QRegularExpression::escape(savePrefix)));
    const QDateTime before = now.addSecs(-std::chrono::seconds(staleAfter).count());
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Dirs | QDir::Files | QDir::Hidden | QDir::System |
                                   QDir::NoDotAndDotDot | QDir::NoSymLinks);
    int removed = 0;
    for (const QFileInfo &entry : entries) {
        const QRegularExpressionMatch match = ours.match(entry.fileName());
        // Entries modified at or after the cutoff are kept.
        if (!match.hasMatch() || entry.lastModified() >= before)
            continue;
        // A copy prefix is removed only as a folder and a save prefix only as a file; an entry of
        // the wrong kind stays.
        const bool copy = entry.isDir() && match.captured(1) == libraryCopyPrefix;
        const bool save = entry.isFile() && match.captured(1) == savePrefix;
        if ((copy && QDir(entry.filePath()).removeRecursively()) ||
            (save && QFile::remove(entry.filePath()))) {
            qCInfo(lcLibrary, "Liegengebliebene Zwischenkopie entfernt: %s",
                   qUtf8Printable(entry.filePath()));
            // Only removals that succeeded are counted.
            ++removed;
        }
    }
    return removed;
}

} // namespace leftovers
