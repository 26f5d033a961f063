#pragma once

#include <QByteArray>
#include <QString>

// The one teacher account: the user name is built in, the password is the
// built-in default until the teacher sets one of their own. A password is
// kept only as a record "pbkdf2-sha256$<rounds>$<salt hex>$<hash hex>".
// Everything here that checks or makes a record derives a key, which takes
// a noticeable moment: call it off the window thread.
namespace teacheraccount {

// The key of a record in the settings: an administrator's preset in the
// system-wide file, or, from older versions, the account's own.
inline const QString passwordKey = QStringLiteral("teacher/passwordHash");
constexpr int minimumLength = 6;
// A record asking for more rounds would keep the login waiting for many
// seconds; one asking for fewer would make guessing cheap.
constexpr int fewestRounds = 100'000;
constexpr int mostRounds = 1'000'000;

// PBKDF2 with HMAC-SHA256, 32 bytes.
QByteArray derivedKey(const QByteArray &password, const QByteArray &salt, int rounds);

// A record of `password` with a fresh random salt.
QString hashed(const QString &password);

// Why `record` is not a record this program checks, or the empty text: a
// German clause about the record ("er ist beschädigt") for a foreign or
// damaged format or rounds outside the bounds above.
QString recordProblem(const QString &record);

// True when `record` is a record of `password`; false for any record with a
// problem.
bool matches(const QString &record, const QString &password);

struct Verdict {
    bool accepted = false;
    // The built-in default password was typed: it must be changed first.
    bool isDefault = false;
};

// True only when both texts equal the account's, exactly: no blanks
// trimmed, no letter case folded. Both are always checked, in time that
// does not depend on where a wrong text differs. `record` is the one in
// effect, the default's when there is no other.
Verdict check(const QString &record, const QString &name, const QString &password);

// The default password's record.
QString defaultRecord();

struct Change {
    QString record;  // the new password's record, when it may be set
    QString problem; // why not, in German
};

// Checks a change of the password whose record is `record`.
Change change(const QString &record, const QString &oldPassword, const QString &newPassword,
              const QString &repeated);

} // namespace teacheraccount
