#pragma once

#include <QString>

struct ResultsPlace;

// What a school's IT runs without a window: each says in one German line
// what it did, or why not, and gives the exit code.
struct CommandOutcome {
    int exitCode = 0;
    QString text;
};

// Adds the names in `file` (UTF-8, one a line; blank lines and lines
// starting with "#" are left out) to class `className`, making it if
// needed; a name the class has already is not added twice.
CommandOutcome importClass(const ResultsPlace &place, const QString &className,
                           const QString &file);
// Writes every answer that every computer published, and this account's
// own, as a table that German spreadsheet programs open without questions;
// with `className`, the answers recorded in that class alone.
CommandOutcome writeResultsTable(const ResultsPlace &place, const QString &file,
                                 const QString &className = QString());
