#pragma once

#include <QString>

class QSettings;

// Where the class's results live: the results folder that every computer of
// the room shares, with one published copy per computer and account; this
// account's own folder on its own disk, which holds the working database;
// and the classes folder, where only the teachers write, with the class
// list.
struct ResultsPlace {
    QString folder;
    QString localFolder;
    // How this computer and account name their copy: "raum3-lena".
    QString computer;
    QString account;
    // Empty: no class list.
    QString classesFolder;
    // What tells this computer from every other, even from one copied from
    // the same disk image with the same name: /etc/machine-id. Last and
    // with an initializer, so that a place written without it still compiles.
    QString machineId = {};

    // The `results` setting (an account's or the computer's), by default a
    // folder of the account's own; the `classes` setting, by default
    // "Klassen" beside the picture library in `libraryRoot`.
    static ResultsPlace fromSettings(const QSettings &settings, const QString &libraryRoot);

    QString classListPath() const;
    // Where earlier versions kept the class list.
    QString formerClassListPath() const;
    // The working database of the n-th copy of the program this account runs
    // at once (n from 1).
    QString localDatabase(int instance) const;
    // Where a working database that another computer made is kept once it
    // is put aside: beside it, named after that computer and the database.
    QString asideDatabase(int instance, const QString &otherMachineId, const QString &copyId) const;
    // The name of the published copy of the working database with the id
    // `copyId`: computer and account for a reader, the machine and the id,
    // so that two computers that carry the same name, or even the same
    // working database, never replace each other's copy.
    QString publishedName(const QString &copyId) const;
};
