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
    // at once (n from 1), and the name of its published copy.
    QString localDatabase(int instance) const;
    QString publishedName(int instance) const;
};
