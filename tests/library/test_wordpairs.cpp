/*
 * Covers the word-pair file. It checks parsing of "German = English" lines with comments, blanks
 * and faulty lines, and keeping only pairs where both words have a playable picture. It also
 * checks appending a pair without disturbing what the file already holds. The written helper
 * flattens a Reading into one string, so a row can state its pairs in a single column.
 */
#include "picturetree.h"

#include "library/picturelibrary.h"
#include "library/wordpairs.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// "german=english" per pair, joined with ";".
QString written(const wordpairs::Reading &reading) {
    QStringList out;
    for (const wordpairs::Pair &p : reading.pairs)
        out << p.german + QLatin1Char('=') + p.english;
    return out.join(QLatin1Char(';'));
}

QByteArray contents(const QString &path) {
    QFile f(path);
    // A missing or unreadable file reads as an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestWordPairs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Text around the separator is trimmed. Lines starting with # (after blanks) and empty lines
    // are neither pairs nor skipped. A line needs exactly one = with text on both sides. A pair
    // repeated in another case is skipped, while one German word may pair with several English
    // words.
    void parseSkipsBrokenAndRepeatedLines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pairs");
        QTest::addColumn<int>("skipped");
        QTest::newRow("plain") << "Hund = dog\nKatze=cat\n"
                               << "Hund=dog;Katze=cat" << 0;
        QTest::newRow("comments, blanks, CRLF, umlauts")
            << "# Tiere\r\n\r\n  Bär =  bear \r\n   # eingerückt\r\n"
            << "Bär=bear" << 0;
        QTest::newRow("no separator") << "Hund dog\nKuh = cow"
                                      << "Kuh=cow" << 1;
        QTest::newRow("two separators") << "Hund = dog = Hund\n"
                                        << "" << 1;
        QTest::newRow("empty side") << "= dog\nHund =\n=\n"
                                    << "" << 3;
        QTest::newRow("repeated pair, other case") << "Hund = dog\nhund = DOG\n"
                                                   << "Hund=dog" << 1;
        QTest::newRow("one word in two pairs is fine") << "Hund = dog\nHund = hound\n"
                                                       << "Hund=dog;Hund=hound" << 0;
    }
    void parseSkipsBrokenAndRepeatedLines() {
        QFETCH(QString, text);
        QFETCH(QString, pairs);
        QFETCH(int, skipped);
        const wordpairs::Reading reading = wordpairs::parse(text);
        QCOMPARE(written(reading), pairs);
        QCOMPARE(reading.skipped, skipped);
    }

    void onlyPairsWithTwoPlayablePicturesAreKept() {
        QTemporaryDir dir;
        using namespace picturetree;
        // No "x" tile: "Fuchs" and "fox" cannot be spelled.
        makeLetters(dir.path(), QStringLiteral("abcdefghijklmnopqrstuvwyzäöüß"));
        makeFolder(dir.path(), QStringLiteral("Pics/BilderD/Level1"),
                   {QStringLiteral("Hund"), QStringLiteral("Fuchs")});
        makeFolder(dir.path(), QStringLiteral("Pics/BilderD/Level3"), {QStringLiteral("Bär")});
        makeFolder(dir.path(), QStringLiteral("Pics/BilderE/Level2"),
                   {QStringLiteral("dog"), QStringLiteral("bear"), QStringLiteral("fox")});
        PictureLibrary library(dir.path());
        // The pairs file goes where resolve places wordpairs::fileName in this tree. Of its six
        // lines, Fuchs = fox (no x tile), Katze = cat (no pictures) and kaputt (no separator) are
        // the three skipped.
        QVERIFY(writeFile(library.resolve(wordpairs::fileName),
                          "hund = Dog\nBär = bear\nFuchs = fox\nKatze = cat\nHund = bear\n"
                          "kaputt\n"));

        // The loader must warn with the skipped count at the end of the message; ignoreMessage
        // fails the test if that warning never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Wortpaare: .*: 3$")));
        const wordpairs::Reading reading = wordpairs::load(library);
        // Spelled as the pictures are named; Hund = bear is a pair of its own.
        QCOMPARE(written(reading), QStringLiteral("Hund=dog;Bär=bear;Hund=bear"));
        QCOMPARE(reading.skipped, 3);
        // Pictures are found in any level of each language's folder, Bär in Level3 and bear in
        // Level2, and are given as backslash paths.
        QCOMPARE(reading.pairs[1].germanPicture, QStringLiteral("Pics\\BilderD\\Level3\\Bär.jpg"));
        QCOMPARE(reading.pairs[1].englishPicture,
                 QStringLiteral("Pics\\BilderE\\Level2\\bear.jpg"));
    }

    void shippedLibraryPairsItsArtwork() {
        const wordpairs::Reading reading =
            wordpairs::load(PictureLibrary(QStringLiteral(TF_SOURCE_DIR)));
        QCOMPARE(reading.skipped, 0);
        QVERIFY2(reading.pairs.size() >= 120, qPrintable(QString::number(reading.pairs.size())));
    }

    // A new file gets just the pair. A last line without a newline gets one before the pair, while
    // its CRLF and spacing stay as they are. A pair already present in any case leaves the file
    // unchanged, and broken lines are not removed.
    void appendKeepsTheTeachersLines_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("no file yet") << QByteArray() << QByteArray("Igel = hedgehog\n");
        QTest::newRow("last line without newline")
            << QByteArray("# meine Paare\r\nHund  =dog") // CRLF and spacing kept as they are
            << QByteArray("# meine Paare\r\nHund  =dog\nIgel = hedgehog\n");
        QTest::newRow("pair already there, other case")
            << QByteArray("igel = Hedgehog") << QByteArray("igel = Hedgehog");
        QTest::newRow("broken lines kept")
            << QByteArray("kaputt\n\n") << QByteArray("kaputt\n\nIgel = hedgehog\n");
    }
    void appendKeepsTheTeachersLines() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.path() + QStringLiteral("/Pics")));
        PictureLibrary library(dir.path());
        const QString path = library.resolve(wordpairs::fileName);
        if (!before.isEmpty())
            QVERIFY(picturetree::writeFile(path, before));
        // An empty string means the pair was written.
        QCOMPARE(wordpairs::append(library, QStringLiteral("Igel"), QStringLiteral("hedgehog")),
                 QString());
        QCOMPARE(contents(path), after);
    }

    void appendIntoAReadOnlyFolderSaysSo() {
        QTemporaryDir dir;
        const QString pics = dir.path() + QStringLiteral("/Pics");
        QVERIFY(QDir().mkpath(pics));
        QFile::setPermissions(pics, QFile::ReadOwner | QFile::ExeOwner);
        // Under rights that can write anyway the check cannot fail, so the test is skipped.
        if (QFileInfo(pics).isWritable())
            QSKIP("running with rights that ignore folder permissions");
        PictureLibrary library(dir.path());
        // On failure append returns a non-empty message.
        QVERIFY(!wordpairs::append(library, QStringLiteral("Igel"), QStringLiteral("hedgehog"))
                     .isEmpty());
        // Write access is given back so QTemporaryDir can remove the folder; this line is not
        // reached if the QVERIFY above fails.
        QFile::setPermissions(pics, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

QTEST_GUILESS_MAIN(TestWordPairs)
#include "test_wordpairs.moc"
