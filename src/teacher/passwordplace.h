#pragma once

#include <QString>

class QSettings;

// Where the teacher password's record is kept: the file "passwort" beside
// the library's "Pics", so that every account and every computer sharing
// the library shares the password. Every account reads it; only accounts
// that may change the library write it. Without that file an
// administrator's preset in the system-wide settings counts, else the
// default password. An account's own settings never decide: a record left
// there by an older version moves beside the library at the next login
// from an account that may change the library, and is ignored elsewhere.
class PasswordPlace {
public:
    enum class Source { Library, Account, Preset, Default };
    struct Record {
        QString text;
        Source source = Source::Default;
        // Why no login is possible (German, naming the file and what to
        // do); empty otherwise.
        QString problem;
    };

    // `account` is the account's settings; its system-wide counterpart is
    // the preset. It may be null in tools that only read the library's file.
    PasswordPlace(QString libraryRoot, bool mayChangeLibrary, QSettings *account);

    QString filePath() const;
    bool mayChange() const { return m_mayChange; }

    // The record in effect.
    Record current() const;

    // Writes `record` beside the library in one step and reads it back.
    // Why it failed (German), or the empty text.
    QString store(const QString &record) const;

    // After a login with the account's own record: stores it beside the
    // library and drops it from the account's settings.
    QString adoptAccountRecord(const QString &record);

private:
    QString accountRecord() const;

    QString m_root;
    bool m_mayChange;
    QSettings *m_account;
};
