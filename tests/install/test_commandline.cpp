/*
 * Tests parseCommandLine, which turns the program's arguments into an action, a library folder, a
 * class name, a message text and an exit code. The table rows pair argument lists with the
 * expected action, library folder and a piece of the text. parse puts the program name in front of
 * each list as the first argument. A second test checks the shape and language of the help text.
 */
#include "app/commandline.h"

#include <QtTest>

class TestCommandLine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void parse_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("libraryDir");
        // An empty expected text part matches any text, because every string contains the empty
        // string.
        QTest::addColumn<QString>("textPart");
        using A = CommandLine::Action;
        // Options are case by case: an unknown option refuses even beside --help, --version still
        // records the --library folder, an empty --library= is refused, and --class is refused
        // without --results-csv or when blank.
        QTest::newRow("nothing starts the game") << QStringList{} << int(A::Start) << ""
                                                 << "";
        QTest::newRow("library as two words")
            << QStringList{"--library", "/srv/bilder"} << int(A::Start) << "/srv/bilder"
            << "";
        QTest::newRow("library with equals sign") << QStringList{"--library=/srv/mit leerzeichen"}
                                                  << int(A::Start) << "/srv/mit leerzeichen"
                                                  << "";
        QTest::newRow("help") << QStringList{"--help"} << int(A::ShowHelp) << ""
                              << "--library";
        QTest::newRow("short help") << QStringList{"-h"} << int(A::ShowHelp) << ""
                                    << "--version";
        QTest::newRow("version") << QStringList{"--version"} << int(A::ShowVersion) << ""
                                 << "";
        QTest::newRow("version names the library it would use")
            << QStringList{"-v", "--library", "x"} << int(A::ShowVersion) << "x"
            << "";
        QTest::newRow("unknown long option") << QStringList{"--vollbild"} << int(A::Refuse) << ""
                                             << "Unbekannte Option \u201E--vollbild\u201C";
        QTest::newRow("unknown short option") << QStringList{"-x"} << int(A::Refuse) << ""
                                              << "Unbekannte Option \u201E-x\u201C";
        QTest::newRow("unknown option beside help is refused")
            << QStringList{"--help", "--vollbild"} << int(A::Refuse) << ""
            << "--vollbild";
        QTest::newRow("library without folder") << QStringList{"--library"} << int(A::Refuse) << ""
                                                << "fehlt der Ordner";
        QTest::newRow("library with empty folder")
            << QStringList{"--library="} << int(A::Refuse) << ""
            << "fehlt der Ordner";
        QTest::newRow("table of one class")
            << QStringList{"--results-csv", "a.csv", "--class", "3b"} << int(A::ResultsCsv) << ""
            << "";
        QTest::newRow("class without a table")
            << QStringList{"--class", "3b"} << int(A::Refuse) << ""
            << "nur mit --results-csv";
        QTest::newRow("class left empty")
            << QStringList{"--results-csv", "a.csv", "--class", " "} << int(A::Refuse) << ""
            << "fehlt die Klasse";
        QTest::newRow("stray argument") << QStringList{"Pics"} << int(A::Refuse) << ""
                                        << "Unerwartetes Argument \u201EPics\u201C";
    }
    void parse() {
        QFETCH(QStringList, arguments);
        QFETCH(int, action);
        QFETCH(QString, libraryDir);
        QFETCH(QString, textPart);
        const CommandLine line =
            parseCommandLine(QStringList{QStringLiteral("tintenfunkel")} + arguments);
        // The action is compared as an int because the data column is int.
        QCOMPARE(int(line.action), action);
        QCOMPARE(line.libraryDir, libraryDir);
        // The class name is checked only for the table action; it must be the argument that
        // follows --class.
        if (line.action == CommandLine::Action::ResultsCsv)
            QCOMPARE(line.className,
                     arguments.value(arguments.indexOf(QStringLiteral("--class")) + 1));
        QVERIFY2(line.text.contains(textPart), qPrintable(line.text));
        // Refusal exits with 2 and every other action with 0, and each refusal text points the
        // user to --help.
        QCOMPARE(line.exitCode(), action == int(CommandLine::Action::Refuse) ? 2 : 0);
        if (line.action == CommandLine::Action::Refuse)
            QVERIFY(line.text.contains(QStringLiteral("tintenfunkel --help")));
    }

    void helpIsGerman() {
        const CommandLine line =
            parseCommandLine({QStringLiteral("tintenfunkel"), QStringLiteral("--help")});
        const QStringList lines = line.text.split(QLatin1Char('\n'));
        // The help text starts with the usage line, lists each option on its own line indented two
        // spaces, keeps every line within 79 characters, and contains no English heading.
        QCOMPARE(lines.first(), QStringLiteral("Aufruf: tintenfunkel [Optionen]"));
        QVERIFY(lines.contains(QStringLiteral("Optionen:")));
        for (const char *option :
             {"-h, --help", "-v, --version", "--library <ORDNER>", "--import-class <KLASSE>",
              "--results-csv <DATEI>", "--class <KLASSE>"})
            QVERIFY2(line.text.contains(QStringLiteral("\n  ") + QLatin1String(option)), option);
        for (const QString &l : lines)
            QVERIFY2(l.size() <= 79, qPrintable(l));
        QVERIFY(!line.text.contains(QStringLiteral("Usage")));
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_commandline.moc"
