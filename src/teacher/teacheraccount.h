#pragma once

#include <QByteArray>
#include <QString>

class QSettings;

// The one teacher account: the user name is built in, the password is the
// built-in default until the teacher sets one of their own, which is kept
// in the settings as a salted PBKDF2-SHA256 hash.
namespace teacheraccount {

// The settings key of the stored hash; an administrator may preset it
// system-wide.
inline const QString passwordKey = QStringLiteral("teacher/passwordHash");
constexpr int minimumLength = 6;

// A stored form of `password` with a fresh random salt:
// "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>".
QString hashed(const QString &password);
// True when `record` is a stored form of `password`; false for any record
// that cannot be read.
bool matches(const QString &record, const QString &password);

// True only when both texts equal the account's, exactly: no blanks trimmed,
// no letter case folded. Both are always checked, in time that does not
// depend on where a wrong text differs. `settings` may be null: then only
// the default password is known.
bool accepts(const QSettings *settings, const QString &name, const QString &password);

// Sets a new password. Returns why it was not set, in German, or the empty
// text; on any failure the old password stays valid.
QString change(QSettings &settings, const QString &oldPassword, const QString &newPassword,
               const QString &repeated);

} // namespace teacheraccount
