#pragma once

#include <QString>
#include <QStringList>

// What the command line asks for. Help, version and mistakes are answered
// without opening a window.
struct CommandLine {
    enum class Action { Start, ShowHelp, ShowVersion, ImportClass, ResultsCsv, Refuse };
    Action action = Action::Start;
    QString libraryDir; // --library; empty when not given
    QString className;  // --import-class, or --class with --results-csv
    QString file;       // the names to import, or the table to write
    QString text;       // the help text, or why the command line is refused
    // The process exit code for a start that ends here.
    int exitCode() const { return action == Action::Refuse ? 2 : 0; }
};

// `arguments` as in main, the program's name first.
CommandLine parseCommandLine(const QStringList &arguments);
