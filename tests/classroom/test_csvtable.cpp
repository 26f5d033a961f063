/*
 * Checks how csvtable::write puts a single cell on disk. Each data row writes a two-cell row to a
 * fresh temporary file: Lena, then the cell under test. It then compares the file's bytes exactly,
 * including a fixed prefix, the semicolon separator and the CRLF line end. Cells a spreadsheet
 * would run as a formula must come out with a leading apostrophe, and all other cells must come
 * out unchanged apart from the usual double-quote rules.
 */
#include "classroom/csvtable.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestCsvTable : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // What a spreadsheet would run as a formula is written as text; all
    // else, numbers included, as it was, with the quoting rules as before.
    void cellsAreSafeToOpen_data() {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("equals sign") << "=1+1" << QByteArray("'=1+1");
        QTest::newRow("plus") << "+Hund" << QByteArray("'+Hund");
        QTest::newRow("minus") << "-2+3" << QByteArray("'-2+3");
        QTest::newRow("at sign") << "@SUMME(A1:A9)" << QByteArray("'@SUMME(A1:A9)");
        QTest::newRow("tab") << "\tHund" << QByteArray("'\tHund");
        // A leading carriage return both gets the apostrophe and forces quoting, so the apostrophe
        // ends up inside the quotes.
        QTest::newRow("carriage return, quoted as before") << "\rHund" << QByteArray("\"'\rHund\"");
        QTest::newRow("formula with a quote and a semicolon")
            << "=HYPERLINK(\"x\";1)" << QByteArray("\"'=HYPERLINK(\"\"x\"\";1)\"");
        QTest::newRow("a lone dash is text too") << "-" << QByteArray("'-");
        QTest::newRow("dash inside a word") << "Jo-Jo" << QByteArray("Jo-Jo");
        QTest::newRow("equals sign inside") << "Hund = dog" << QByteArray("Hund = dog");
        QTest::newRow("count") << "12" << QByteArray("12");
        // A plain signed number stays as it is, while "-2+3" and a lone "-" get the apostrophe.
        QTest::newRow("negative number") << "-5" << QByteArray("-5");
        QTest::newRow("signed decimal") << "+2,5" << QByteArray("+2,5");
        QTest::newRow("empty") << "" << QByteArray("");
        QTest::newRow("semicolon, quoted as before") << "Lena; 3b" << QByteArray("\"Lena; 3b\"");
    }
    void cellsAreSafeToOpen() {
        QFETCH(QString, cell);
        QFETCH(QByteArray, written);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("tabelle.csv"));
        // An empty returned string means the write reported no error.
        QCOMPARE(csvtable::write(path, {{QStringLiteral("Lena"), cell}}), QString());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("\xEF\xBB\xBFLena;") + written + "\r\n");
    }
};

QTEST_GUILESS_MAIN(TestCsvTable)
#include "test_csvtable.moc"
