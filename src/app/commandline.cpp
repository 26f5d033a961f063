#include "commandline.h"

#include <QCommandLineParser>
#include <QRegularExpression>

CommandLine parseCommandLine(const QStringList &arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Tintenfunkel: ein deutsch-englisches Vokabel-Bilderspiel für die "
                       "Grundschulklassen 3 und 4."));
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
    parser.addOptions({help, version, library, importClass, resultsCsv});

    const QString missingFolder = QStringLiteral("Der Option --library fehlt der Ordner.");
    CommandLine result;
    const auto refuse = [&](const QString &why) {
        result.action = CommandLine::Action::Refuse;
        result.text = why + QStringLiteral("\nHilfe: tintenfunkel --help");
        return result;
    };
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            return refuse(QStringLiteral("Unbekannte Option \u201E%1\u201C.")
                              .arg((unknown.first().size() == 1 ? QStringLiteral("-")
                                                                : QStringLiteral("--")) +
                                   unknown.first()));
        // Qt names the option whose value is missing in its own words.
        const QString option =
            QRegularExpression(QStringLiteral("'(-[^']*)'")).match(parser.errorText()).captured(1);
        if (option.isEmpty() || option == QLatin1String("--library"))
            return refuse(missingFolder);
        return refuse(QStringLiteral("Der Option %1 fehlt ihr Wert.").arg(option));
    }
    QStringList positional = parser.positionalArguments();
    if (parser.isSet(importClass)) {
        if (positional.size() != 1 || parser.value(importClass).trimmed().isEmpty())
            return refuse(QStringLiteral("Aufruf: tintenfunkel --import-class KLASSE DATEI"));
        result.action = CommandLine::Action::ImportClass;
        result.className = parser.value(importClass).trimmed();
        result.file = positional.takeFirst();
    } else if (parser.isSet(resultsCsv)) {
        result.action = CommandLine::Action::ResultsCsv;
        result.file = parser.value(resultsCsv);
    }
    if (!positional.isEmpty())
        return refuse(
            QStringLiteral("Unerwartetes Argument \u201E%1\u201C.").arg(positional.first()));
    result.libraryDir = parser.value(library);
    if (parser.isSet(library) && result.libraryDir.isEmpty())
        return refuse(missingFolder);
    if (parser.isSet(help)) {
        result.action = CommandLine::Action::ShowHelp;
        // Without an application object Qt cannot name the program itself.
        result.text = parser.helpText().replace(QStringLiteral("<executable_name>"),
                                                QStringLiteral("tintenfunkel"));
    } else if (parser.isSet(version)) {
        result.action = CommandLine::Action::ShowVersion;
    }
    return result;
}
