/*
 * Finds the teacher password record in effect and writes new ones beside the library. current()
 * looks at the library's file, then the account's own settings (only where the library may be
 * changed), then the system-wide preset, and finally the default record. A damaged file or preset
 * yields a problem text rather than falling through to the next source. store() writes the file
 * with writeLinkSafe and reads it back, and adoptAccountRecord moves an account's record there.
 */
#include "passwordplace.h"

#include "library/libraryuse.h"
#include "quoting.h"
#include "sharedfiles/linksafefile.h"
#include "teacheraccount.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

using quoting::quoted;

namespace {
const QString fileName = QStringLiteral("passwort");
// A record is about 130 bytes; anything much larger is no record.
constexpr qint64 largestFile = 4096;

// Read, and written back beside the pictures with their mode: every
// account reads it, the library's writers change it.
constexpr mode_t fileMode = 0664;

// The file's record, or why it has none.
struct FileReading {
    QString record;
    QString problem;
};

FileReading readFile(const QString &path) {
    QFile file(path);
    // A folder, a missing file and one that cannot be opened all give the same message.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("Die Passwortdatei %1 kann nicht gelesen werden.")
                        .arg(quoted(path))};
    // At most largestFile + 1 bytes are read, and recordProblem judges the text; trimmed() drops
    // the newline that store() appends.
    const QString record = QString::fromUtf8(file.read(largestFile + 1)).trimmed();
    const QString problem = teacheraccount::recordProblem(record);
    if (!problem.isEmpty())
        return {{}, QStringLiteral("Der Passworteintrag in der Datei %1 ist nicht brauchbar: %2.")
                        .arg(quoted(path), problem)};
    return {record, {}};
}
} // namespace

PasswordPlace::PasswordPlace(QString libraryRoot, bool mayChangeLibrary, QSettings *account)
    : m_root(std::move(libraryRoot))
    , m_mayChange(mayChangeLibrary)
    , m_account(account) {}

QString PasswordPlace::filePath() const {
    return m_root + QLatin1Char('/') + fileName;
}

PasswordPlace::Record PasswordPlace::current() const {
    const QString path = filePath();
    const QFileInfo info(path);
    // isSymLink also catches a dangling link, for which exists() is false; reading it then fails
    // instead of letting a lower source decide.
    if (info.exists() || info.isSymLink()) {
        const FileReading reading = readFile(path);
        if (!reading.problem.isEmpty())
            // Never the default password in silence: whoever damaged the
            // file would get the teacher area.
            return {{},
                    Source::Library,
                    reading.problem +
                        QStringLiteral(" Die Anmeldung ist deshalb nicht möglich. Bitte die "
                                       "Datei %1 löschen lassen; dann gilt wieder das "
                                       "Startpasswort, das sofort geändert werden muss.")
                            .arg(quoted(path))};
        return {reading.record, Source::Library, {}};
    }
    // A child's account could plant any record in its own settings.
    if (const QString own = accountRecord();
        m_mayChange && !own.isEmpty() && teacheraccount::recordProblem(own).isEmpty())
        return {own, Source::Account, {}};
    // The preset lives in the system-scope settings with the account's format, organization and
    // application; without an application name nothing is looked up.
    if (m_account && !m_account->applicationName().isEmpty()) {
        const QSettings system(m_account->format(), QSettings::SystemScope,
                               m_account->organizationName(), m_account->applicationName());
        const QString preset = system.value(teacheraccount::passwordKey).toString();
        // An empty preset counts as none, so the default record follows.
        if (!preset.isEmpty()) {
            const QString problem = teacheraccount::recordProblem(preset);
            if (!problem.isEmpty())
                return {{},
                        Source::Preset,
                        QStringLiteral("Der voreingestellte Passworteintrag %1 in der Datei %2 "
                                       "ist nicht brauchbar: %3. Die Anmeldung ist deshalb "
                                       "nicht möglich. Bitte den Eintrag berichtigen oder "
                                       "löschen lassen.")
                            .arg(teacheraccount::passwordKey, quoted(system.fileName()),
                                 problem)};
            return {preset, Source::Preset, {}};
        }
    }
    // This is reached only when there is no file and neither the account nor the preset supplied a
    // record.
    return {teacheraccount::defaultRecord(), Source::Default, {}};
}

QString PasswordPlace::store(const QString &record) const {
    const QString path = filePath();
    // Without the right to change the library, LibraryUse's read-only notice is returned and
    // nothing is written.
    if (!m_mayChange)
        return LibraryUse::readOnlyNotice(m_root);
    if (const QString why = writeLinkSafe(path, (record + QLatin1Char('\n')).toUtf8(), fileMode);
        !why.isEmpty())
        return QStringLiteral("Die Passwortdatei %1 kann nicht geschrieben werden. %2 Das "
                              "bisherige Passwort gilt weiter.")
            .arg(quoted(path), why);
    // Reading back through readFile confirms that the file holds exactly the new record; a
    // mismatch or a failed read is reported.
    if (readFile(path).record != record)
        return QStringLiteral("Die Passwortdatei %1 enthält nach dem Schreiben nicht das neue "
                              "Passwort. Bitte die Datei löschen lassen und das Passwort neu "
                              "setzen.")
            .arg(quoted(path));
    return {};
}

QString PasswordPlace::adoptAccountRecord(const QString &record) {
    const QString problem = store(record);
    // The account's copy is removed only after the library's file was written, so a failed store
    // leaves the record where it was.
    if (problem.isEmpty() && m_account) {
        m_account->remove(teacheraccount::passwordKey);
        m_account->sync();
    }
    return problem;
}

QString PasswordPlace::accountRecord() const {
    if (!m_account)
        return {};
    // Only the account's own file: the system-wide one is the preset.
    const bool fallbacks = m_account->fallbacksEnabled();
    // Fallbacks are switched off just for this read and then restored, so the account's QSettings
    // keeps its own setting.
    m_account->setFallbacksEnabled(false);
    const QString record = m_account->value(teacheraccount::passwordKey).toString();
    m_account->setFallbacksEnabled(fallbacks);
    return record;
}
