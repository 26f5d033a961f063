/*
 * Decides whether a class list and its folder may be believed, from what lstat or fstat reports
 * and from lookups of accounts and groups. factsOf and factsOfOpen turn a stat result into Facts.
 * folderProblem and fileProblem then check those Facts against an Accounts and return a German
 * message naming the fault and a command that would change it, or an empty string.
 * Accounts::system binds the lookups to the running system's user and group databases, and another
 * Accounts can be passed in its place. fileProblem expects folderProblem to have passed the folder
 * already.
 */
#include "classlisttrust.h"

#include <QFile>
#include <QLocale>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace classlisttrust {
namespace {
Facts factsFrom(const struct stat &st) {
    Facts facts;
    facts.exists = true;
    facts.isLink = S_ISLNK(st.st_mode);
    facts.isRegular = S_ISREG(st.st_mode);
    facts.isDir = S_ISDIR(st.st_mode);
    // Only the low twelve bits are kept: permissions plus setuid, setgid and sticky. The file type
    // reaches Facts only through the S_IS tests above.
    facts.mode = st.st_mode & 07777;
    facts.owner = st.st_uid;
    facts.group = st.st_gid;
    facts.size = st.st_size;
    return facts;
}

// Trusted owners are root, the effective account running the program, or an owner in the group the
// file or folder has. For example, uid 1000 owning a folder of group 50 passes only if
// isMember(1000, 50) is true.
bool mayBeTrusted(uint owner, uint group, const Accounts &accounts) {
    return owner == 0 || owner == accounts.self || accounts.isMember(owner, group);
}

QString quoted(const QString &text) {
    return QStringLiteral("„%1“").arg(text);
}
} // namespace

Accounts Accounts::system() {
    Accounts accounts;
    // The effective user is the one whose rights decide what this process may write.
    accounts.self = ::geteuid();
    accounts.isMember = [](uint user, uint group) {
        const struct passwd *pw = ::getpwuid(user);
        if (!pw)
            return false;
        // The primary group from the passwd entry counts as membership, since gr_mem lists only
        // the group's other members.
        if (pw->pw_gid == group)
            return true;
        const struct group *gr = ::getgrgid(group);
        if (!gr)
            return false;
        // gr_mem is a null-terminated array of login names, matched by name against the user's
        // own.
        for (char **member = gr->gr_mem; member && *member; ++member) {
            if (qstrcmp(*member, pw->pw_name) == 0)
                return true;
        }
        return false;
    };
    accounts.userName = [](uint user) {
        const struct passwd *pw = ::getpwuid(user);
        // An id with no entry falls back to its number, so the message still names the account.
        return pw ? QString::fromLocal8Bit(pw->pw_name) : QString::number(user);
    };
    accounts.groupName = [](uint group) {
        const struct group *gr = ::getgrgid(group);
        return gr ? QString::fromLocal8Bit(gr->gr_name) : QString::number(group);
    };
    return accounts;
}

Facts factsOf(const QString &path) {
    struct stat st {};
    // lstat reports a symbolic link as the link itself, which lets fileProblem refuse it. On
    // failure the default Facts are returned, with exists false.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return factsFrom(st);
}

Facts factsOfOpen(int fd) {
    struct stat st {};
    // Describes the file actually opened, so a path swapped after opening cannot change the
    // answer.
    if (::fstat(fd, &st) != 0)
        return {};
    return factsFrom(st);
}

QString folderProblem(const QString &folderPath, const Facts &folder, const Accounts &accounts) {
    const QString name = quoted(folderPath);
    // A missing folder is no problem here; the checks run in order and the first fault found is
    // returned.
    if (!folder.exists)
        return {};
    if (!folder.isDir)
        return QStringLiteral("%1 ist kein Ordner. Bitte dort einen Ordner für die Klassenliste "
                              "anlegen, in den nur die Lehrkräfte schreiben.")
            .arg(name);
    if (folder.mode & S_IWOTH)
        return QStringLiteral(
                   "In den Ordner %1 darf jedes Benutzerkonto schreiben, darum gilt "
                   "die Klassenliste dort nicht. Bitte nur den Lehrkräften Schreibrechte "
                   "geben (zum Beispiel: chmod 2775 %1).")
            .arg(name);
    // In a sticky folder only a file's owner may delete or rename it.
    if (folder.mode & S_ISVTX)
        return QStringLiteral("Der Ordner %1 hat das Sticky-Bit: dort könnte keine Lehrkraft die "
                              "Klassenliste einer anderen ändern. Bitte das Sticky-Bit entfernen "
                              "(zum Beispiel: chmod 2775 %1).")
            .arg(name);
    if (!mayBeTrusted(folder.owner, folder.group, accounts))
        return QStringLiteral("Der Ordner %1 gehört dem Konto %2, das nicht zur Gruppe %3 gehört, "
                              "darum gilt die Klassenliste dort nicht. Bitte den Ordner den "
                              "Lehrkräften übergeben (zum Beispiel: chown root:%4 %1).")
            .arg(name, quoted(accounts.userName(folder.owner)),
                 quoted(accounts.groupName(folder.group)), accounts.groupName(folder.group));
    return {};
}

QString fileProblem(const QString &listPath, const Facts &list, const Accounts &accounts) {
    const QString name = quoted(listPath);
    if (!list.exists)
        return {};
    // The link test comes first so that a link gets its own message instead of the one for
    // irregular files.
    if (list.isLink)
        return QStringLiteral("Die Klassenliste %1 ist eine Verknüpfung (ein symbolischer Link) "
                              "und wird nicht gelesen. Bitte die Verknüpfung löschen und die "
                              "Klassenliste neu anlegen.")
            .arg(name);
    if (!list.isRegular)
        return QStringLiteral("%1 ist keine gewöhnliche Datei und wird nicht als Klassenliste "
                              "gelesen. Bitte sie löschen und die Klassenliste neu anlegen.")
            .arg(name);
    // Size is checked before permissions and owner, so an oversized file is refused whoever owns
    // it.
    if (list.size > maxListBytes)
        return QStringLiteral("Die Klassenliste %1 ist mit %2 viel zu groß und wird nicht "
                              "gelesen. Bitte die Datei löschen und die Klassenliste neu anlegen.")
            .arg(name, QLocale(QLocale::German).formattedDataSize(list.size));
    if (list.mode & S_IWOTH)
        return QStringLiteral("Die Klassenliste %1 darf jedes Benutzerkonto ändern, darum gilt "
                              "sie nicht. Bitte nur den Lehrkräften Schreibrechte geben (zum "
                              "Beispiel: chmod 664 %1).")
            .arg(name);
    if (!mayBeTrusted(list.owner, list.group, accounts))
        return QStringLiteral("Die Klassenliste %1 gehört dem Konto %2, das nicht zur Gruppe %3 "
                              "gehört, und wird nicht gelesen. Bitte die Datei löschen und die "
                              "Klassenliste von einer Lehrkraft neu speichern lassen.")
            .arg(name, quoted(accounts.userName(list.owner)),
                 quoted(accounts.groupName(list.group)));
    return {};
}

} // namespace classlisttrust
