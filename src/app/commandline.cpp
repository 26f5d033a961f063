#include "commandline.h"

#include <QCommandLineParser>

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
    parser.addOptions({help, version, library});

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
        return refuse(missingFolder);
    }
    if (!parser.positionalArguments().isEmpty())
        return refuse(QStringLiteral("Unerwartetes Argument \u201E%1\u201C.")
                          .arg(parser.positionalArguments().first()));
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
