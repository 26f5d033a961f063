/*
 * Turns the program's arguments into one CommandLine: the action to take with its class name, file
 * and library folder, or a refusal in German that points to --help. parseCommandLine declares the
 * options, lets QCommandLineParser read them, then checks them in a fixed order: parse errors,
 * then --import-class or --results-csv, a stray --class, leftover arguments and an empty
 * --library. Only a command line that passes all of these can ask for help or the version. The
 * help text is built by helpText and wrapped rather than by Qt, so its headings are German.
 */
#include "commandline.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace {
// Help lines are broken so that they end by this column, except where one word alone is longer.
constexpr qsizetype lineWidth = 79;

// `text` broken into lines at blanks, every line but the first indented by
// `indent` blanks.
QString wrapped(const QString &text, qsizetype indent) {
    QString out;
    // The caller's line already holds `indent` characters before the first word.
    qsizetype column = indent;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // A break comes only after a word on the line, so an overlong word gets a line to itself.
        // With indent 27 at column 70, a 9-letter word makes 70 + 1 + 9 = 80 > 79 and starts a new
        // line.
        if (column > indent && column + 1 + word.size() > lineWidth) {
            out += QLatin1Char('\n') + QString(indent, QLatin1Char(' '));
            column = indent;
        } else if (column > indent) {
            out += QLatin1Char(' ');
            ++column;
        }
        out += word;
        column += word.size();
    }
    return out;
}

// Qt's own help text says "Usage:" and "Options:" unless its translations
// are loaded, and --help is answered before there is an application to load
// them into.
QString helpText(const QString &description, const QList<QCommandLineOption> &options) {
    QStringList forms;
    qsizetype width = 0;
    for (const QCommandLineOption &option : options) {
        QStringList names;
        for (const QString &name : option.names())
            names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        QString form = names.join(QStringLiteral(", "));
        if (!option.valueName().isEmpty())
            form += QStringLiteral(" <%1>").arg(option.valueName());
        // The longest form sets the column in which every description starts.
        width = qMax(width, form.size());
        forms << form;
    }
    // The empty entry is the blank line before "Optionen:".
    QStringList lines = {QStringLiteral("Aufruf: tintenfunkel [Optionen]"),
                         wrapped(description, 0),
                         {},
                         QStringLiteral("Optionen:")};
    // Two leading blanks, the widest form, then two blanks of padding from leftJustified. The
    // widest form here is "--import-class <KLASSE>", 23 characters, so descriptions start at
    // column 27.
    const qsizetype indent = 2 + width + 2;
    for (qsizetype i = 0; i < options.size(); ++i)
        lines << QStringLiteral("  ") + forms[i].leftJustified(width + 2) +
                     wrapped(options[i].description(), indent);
    return lines.join(QLatin1Char('\n'));
}
} // namespace

CommandLine parseCommandLine(const QStringList &arguments) {
    QCommandLineParser parser;
    const QString description =
        QStringLiteral("Tintenfunkel: ein deutsch-englisches Vokabel-Bilderspiel für die "
                       "Grundschulklassen 3 und 4.");
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Zeigt diese Hilfe."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Zeigt die Version und die benutzte "
                                                    "Bildersammlung."));
    const QCommandLineOption library(
        QStringLiteral("library"),
        QStringLiteral("Benutzt die Bildersammlung in ORDNER (der Ordner, der \"Pics\" "
                       "enthält, oder \"Pics\" selbst)."),
        QStringLiteral("ORDNER"));
    const QCommandLineOption importClass(
        QStringLiteral("import-class"),
        QStringLiteral("Nimmt die Namen aus DATEI (UTF-8, ein Name je Zeile) in die Klasse "
                       "KLASSE auf: tintenfunkel --import-class KLASSE DATEI"),
        QStringLiteral("KLASSE"));
    const QCommandLineOption resultsCsv(
        QStringLiteral("results-csv"),
        QStringLiteral("Schreibt jede Antwort aller Computer als Tabelle (CSV) in DATEI."),
        QStringLiteral("DATEI"));
    const QCommandLineOption onlyClass(
        QStringLiteral("class"),
        QStringLiteral("Mit --results-csv: nur die Antworten der Klasse KLASSE."),
        QStringLiteral("KLASSE"));
    // The order of this list is the order of the help lines.
    const QList<QCommandLineOption> options = {help,        version,    library,
                                               importClass, resultsCsv, onlyClass};
    parser.addOptions(options);

    const QString missingFolder = QStringLiteral("Der Option --library fehlt der Ordner.");
    CommandLine result;
    // Returns a copy of result, whose Refuse action gives exit code 2.
    const auto refuse = [&](const QString &why) {
        result.action = CommandLine::Action::Refuse;
        result.text = why + QStringLiteral("\nHilfe: tintenfunkel --help");
        return result;
    };
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        // An unknown option is named first, with its dash or dashes put back.
        if (!unknown.isEmpty())
            return refuse(QStringLiteral("Unbekannte Option \u201E%1\u201C.")
                              .arg((unknown.first().size() == 1 ? QStringLiteral("-")
                                                                : QStringLiteral("--")) +
                                   unknown.first()));
        // Qt names the option whose value is missing in its own words.
        const QString option =
            QRegularExpression(QStringLiteral("'(-[^']*)'")).match(parser.errorText()).captured(1);
        // The first quoted name starting with a dash in Qt's error text. Where none is found, the
        // message about --library is given.
        if (option.isEmpty() || option == QLatin1String("--library"))
            return refuse(missingFolder);
        return refuse(QStringLiteral("Der Option %1 fehlt ihr Wert.").arg(option));
    }
    // A copy that --import-class takes its file from, so that any further argument is caught below
    // as unexpected.
    QStringList positional = parser.positionalArguments();
    if (parser.isSet(importClass)) {
        // Exactly one file is needed, and a class name of blanks only is refused.
        if (positional.size() != 1 || parser.value(importClass).trimmed().isEmpty())
            return refuse(QStringLiteral("Aufruf: tintenfunkel --import-class KLASSE DATEI"));
        result.action = CommandLine::Action::ImportClass;
        result.className = parser.value(importClass).trimmed();
        result.file = positional.takeFirst();
    } else if (parser.isSet(resultsCsv)) {
        result.action = CommandLine::Action::ResultsCsv;
        result.file = parser.value(resultsCsv);
        // Empty when --class is not given.
        result.className = parser.value(onlyClass).trimmed();
        if (parser.isSet(onlyClass) && result.className.isEmpty())
            return refuse(QStringLiteral("Der Option --class fehlt die Klasse."));
    }
    // --class on its own or with --import-class is refused.
    if (parser.isSet(onlyClass) && result.action != CommandLine::Action::ResultsCsv)
        return refuse(QStringLiteral("Die Option --class gilt nur mit --results-csv."));
    if (!positional.isEmpty())
        return refuse(
            QStringLiteral("Unerwartetes Argument \u201E%1\u201C.").arg(positional.first()));
    // Read for every action, not only for Start.
    result.libraryDir = parser.value(library);
    // Given but empty, as in "--library=".
    if (parser.isSet(library) && result.libraryDir.isEmpty())
        return refuse(missingFolder);
    // Help comes before version and replaces an ImportClass or ResultsCsv action chosen above.
    if (parser.isSet(help)) {
        result.action = CommandLine::Action::ShowHelp;
        result.text = helpText(description, options);
    } else if (parser.isSet(version)) {
        // The version leaves text empty.
        result.action = CommandLine::Action::ShowVersion;
    }
    // With none of these options the action stays Start.
    return result;
}
