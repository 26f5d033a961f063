#pragma once

#include <QString>

class QSettings;

// Where the class's results live: the results folder that every computer of
// the room shares, with the class list and one published copy per computer
// and account, and this account's own folder on its own disk, which holds
// the working database.
struct ResultsPlace {
    QString folder;
    QString localFolder;
    // How this computer and account name their copy: "raum3-lena".
    QString computer;
    QString account;

    // The `results` setting (an account's or the computer's), by default a
    // folder of the account's own.
    static ResultsPlace fromSettings(const QSettings &settings);

    QString classListPath() const;
    // The working database of the n-th copy of the program this account runs
    // at once (n from 1).
    QString localDatabase(int instance) const;
    // The name of the published copy of the working database with the id
    // `copyId`: computer and account for a reader, and the id, so that two
    // computers that carry the same name never replace each other's copy.
    QString publishedName(const QString &copyId) const;
};
