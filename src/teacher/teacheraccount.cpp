#include "teacheraccount.h"

#include "quoting.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QSettings>
#include <QStringList>

namespace teacheraccount {

namespace {
const QString userName = QStringLiteral("Mentor");
const QString scheme = QStringLiteral("pbkdf2-sha256");
constexpr int iterations = 100000;
constexpr int saltBytes = 16;
constexpr int keyBytes = 32;

// The default password, kept only as its hash, so reading the program file
// does not reveal it.
const QString defaultRecord =
    QStringLiteral("pbkdf2-sha256$100000$5d1c0a7e93b24f6a8e01c4d27b9f3a61$"
                   "5a9f178832cff7bbca4cb672da4de8b5e4bbe654f2bb8e585332338bd0e4baa9");

// PBKDF2 with HMAC-SHA256, one block: 32 bytes are all the hash needs.
QByteArray derive(const QByteArray &password, const QByteArray &salt, int rounds) {
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    mac.addData(salt);
    mac.addData(QByteArray::fromHex("00000001"));
    QByteArray u = mac.result();
    QByteArray key = u;
    for (int i = 1; i < rounds; ++i) {
        mac.reset();
        mac.addData(u);
        u = mac.result();
        for (int j = 0; j < keyBytes; ++j)
            key[j] = char(key[j] ^ u[j]);
    }
    return key;
}

// Looks at every byte whatever differs, so the time taken tells nothing.
bool sameBytes(const QByteArray &a, const QByteArray &b) {
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

QString storedRecord(const QSettings *settings) {
    const QString record = settings ? settings->value(passwordKey).toString() : QString();
    return record.isEmpty() ? defaultRecord : record;
}
} // namespace

QString hashed(const QString &password) {
    QByteArray salt(saltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()),
                                          saltBytes / int(sizeof(quint32)));
    const QByteArray key = derive(password.toUtf8(), salt, iterations);
    return QStringList{scheme, QString::number(iterations), QString::fromLatin1(salt.toHex()),
                       QString::fromLatin1(key.toHex())}
        .join(QLatin1Char('$'));
}

bool matches(const QString &record, const QString &password) {
    const QStringList parts = record.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != scheme)
        return false;
    bool ok = false;
    const int rounds = parts[1].toInt(&ok);
    // A record from elsewhere must not make the login hang or pass cheaply.
    if (!ok || rounds < 1000 || rounds > 10'000'000)
        return false;
    const QByteArray salt = QByteArray::fromHex(parts[2].toLatin1());
    const QByteArray key = QByteArray::fromHex(parts[3].toLatin1());
    if (salt.isEmpty() || key.size() != keyBytes)
        return false;
    return sameBytes(derive(password.toUtf8(), salt, rounds), key);
}

bool accepts(const QSettings *settings, const QString &name, const QString &password) {
    const bool passwordMatches = matches(storedRecord(settings), password);
    const bool nameMatches = sameBytes(name.toUtf8(), userName.toUtf8());
    return passwordMatches & nameMatches;
}

QString change(QSettings &settings, const QString &oldPassword, const QString &newPassword,
               const QString &repeated) {
    if (!matches(storedRecord(&settings), oldPassword))
        return QStringLiteral("Das bisherige Passwort stimmt nicht.");
    if (newPassword.size() < minimumLength)
        return QStringLiteral("Das neue Passwort muss mindestens %1 Zeichen haben.")
            .arg(minimumLength);
    if (newPassword != repeated)
        return QStringLiteral("Die beiden Eingaben des neuen Passworts sind nicht gleich.");

    const QString cannotWrite =
        QStringLiteral("Die Einstellungsdatei %1 kann nicht geschrieben werden. Das bisherige "
                       "Passwort gilt weiter.")
            .arg(quoting::quoted(settings.fileName()));
    if (!settings.isWritable())
        return cannotWrite;
    const bool hadOwn = settings.contains(passwordKey);
    const QVariant previous = settings.value(passwordKey);
    settings.setValue(passwordKey, hashed(newPassword));
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return {};
    if (hadOwn)
        settings.setValue(passwordKey, previous);
    else
        settings.remove(passwordKey);
    return cannotWrite;
}

} // namespace teacheraccount
