/*
 * Keeps and checks the teacher's password as a PBKDF2-SHA256 record of rounds, hex salt and hex
 * key joined by '$'. split parses and bounds-checks a record, and every check goes through it:
 * recordProblem reports its reason, and matches derives a key from the typed password with the
 * record's salt and rounds, then compares it with the stored key. check combines the password with
 * the built-in user name into a verdict. change validates a new password before hashing it with a
 * fresh salt.
 */
#include "teacheraccount.h"

#include <QLocale>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

#include <cctype>

namespace teacheraccount {

namespace {
const QString userName = QStringLiteral("Mentor");
const QString scheme = QStringLiteral("pbkdf2-sha256");
constexpr int rounds = 100'000;
constexpr int saltBytes = 16;
constexpr int keyBytes = 32;

struct Parts {
    int rounds = 0;
    QByteArray salt;
    QByteArray key;
};

// Accepts only a non-empty, even-length run of hex digits, so fromHex below gets whole bytes; a
// character outside Latin-1 converts to zero, which is not a hex digit.
bool isHex(const QString &text) {
    for (const QChar c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c.toLatin1())))
            return false;
    }
    return !text.isEmpty() && text.size() % 2 == 0;
}

// The parts of `record`, or why it has none (German, a clause about "er",
// the record).
QString split(const QString &record, Parts &parts) {
    // A record must split into exactly four fields; an extra '$' anywhere changes the count and
    // the record is refused.
    const QStringList fields = record.split(QLatin1Char('$'));
    if (fields.size() != 4 || fields[0] != scheme || !isHex(fields[2]) || !isHex(fields[3]))
        return QStringLiteral("er ist leer, abgeschnitten oder in einem fremden Format");
    bool ok = false;
    parts.rounds = fields[1].toInt(&ok);
    parts.salt = QByteArray::fromHex(fields[2].toLatin1());
    parts.key = QByteArray::fromHex(fields[3].toLatin1());
    // The rounds text must be a whole number and the key exactly 32 bytes; the salt's length is
    // not checked beyond being even-length hex.
    if (!ok || parts.key.size() != keyBytes)
        return QStringLiteral("er ist beschädigt");
    const QLocale german(QLocale::German, QLocale::Germany);
    // For example, 50000 rounds gives the clause with 50.000, 100.000 and 1.000.000 in German
    // digit grouping.
    if (parts.rounds < fewestRounds || parts.rounds > mostRounds)
        return QStringLiteral("er verlangt %1 Rechenrunden, erlaubt sind %2 bis %3")
            .arg(german.toString(parts.rounds), german.toString(fewestRounds),
                 german.toString(mostRounds));
    return {};
}

// Looks at every byte whatever differs, so the time taken tells nothing.
bool sameBytes(const QByteArray &a, const QByteArray &b) {
    // Inputs of unequal length return false at once; for equal lengths every byte pair is XORed
    // into one accumulator, and only its final value is tested.
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}
} // namespace

QByteArray derivedKey(const QByteArray &password, const QByteArray &salt, int rounds) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password, salt, rounds,
                                              keyBytes);
}

QString defaultRecord() {
    // Only the hash is kept, so reading the program file does not reveal
    // the password.
    return QStringLiteral("pbkdf2-sha256$100000$5d1c0a7e93b24f6a8e01c4d27b9f3a61$"
                          "5a9f178832cff7bbca4cb672da4de8b5e4bbe654f2bb8e585332338bd0e4baa9");
}

QString hashed(const QString &password) {
    QByteArray salt(saltBytes, Qt::Uninitialized);
    // fillRange writes whole 32-bit words: 16 bytes are 4 quint32, so the buffer is filled
    // completely from the system's random source.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()),
                                          saltBytes / int(sizeof(quint32)));
    const QByteArray key = derivedKey(password.toUtf8(), salt, rounds);
    // The rounds constant lies within the bounds split accepts and the key is 32 bytes, so a fresh
    // record passes recordProblem.
    return QStringList{scheme, QString::number(rounds), QString::fromLatin1(salt.toHex()),
                       QString::fromLatin1(key.toHex())}
        .join(QLatin1Char('$'));
}

QString recordProblem(const QString &record) {
    Parts parts;
    return split(record, parts);
}

bool matches(const QString &record, const QString &password) {
    Parts parts;
    // Any record problem counts as no match, and no key is derived for a broken record.
    if (!split(record, parts).isEmpty())
        return false;
    return sameBytes(derivedKey(password.toUtf8(), parts.salt, parts.rounds), parts.key);
}

Verdict check(const QString &record, const QString &name, const QString &password) {
    // Both checks run before either result is used, and the bitwise & below does not
    // short-circuit.
    const bool passwordMatches = matches(record, password);
    const bool nameMatches = sameBytes(name.toUtf8(), userName.toUtf8());
    Verdict verdict;
    verdict.accepted = passwordMatches & nameMatches;
    // An accepted login counts as default when the record in effect is the default one, or when
    // the typed password also matches the default record.
    verdict.isDefault =
        verdict.accepted && (record == defaultRecord() || matches(defaultRecord(), password));
    return verdict;
}

Change change(const QString &record, const QString &oldPassword, const QString &newPassword,
              const QString &repeated) {
    // The checks run in this order, and only the first failure is reported; only a change that
    // passes all four gets a new record with a fresh salt.
    if (!matches(record, oldPassword))
        return {{}, QStringLiteral("Das bisherige Passwort stimmt nicht.")};
    if (newPassword.size() < minimumLength)
        return {{},
                QStringLiteral("Das neue Passwort muss mindestens %1 Zeichen haben.")
                    .arg(minimumLength)};
    if (newPassword != repeated)
        return {{}, QStringLiteral("Die beiden Eingaben des neuen Passworts sind nicht gleich.")};
    // A new password that matches the default record is refused, whatever record it would get of
    // its own.
    if (matches(defaultRecord(), newPassword))
        return {{},
                QStringLiteral("Das neue Passwort darf nicht das Startpasswort sein, das für "
                               "alle nachzulesen ist.")};
    return {hashed(newPassword), {}};
}

} // namespace teacheraccount
