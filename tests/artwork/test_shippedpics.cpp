/*
 * Checks the pictures shipped with the game against what its levels and screens need. Each slot
 * gets files through the PictureLibrary member, which lists folders and resolves library paths
 * under the source tree, and decodes them with decode, which picks the format from the content.
 * Level folders are tested row by row from a data table of language and level. The resource test
 * parses both qrc files into alias-to-path maps and checks them against screenArt and letters. The
 * drawn-letter and screen-art slots call look::install before they use drawn letters or art
 * pictures.
 */
#include "app/art.h"
#include "app/look.h"
#include "library/drawnletter.h"
#include "library/picturelibrary.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// Every path in this test, including the library's, is rooted here, so files are read from the
// checkout rather than an installed copy.
const QString sourceDir = QStringLiteral(TF_SOURCE_DIR);
// The 26 plain letters plus ä, ö, ü and ß, 30 in all; each letter test loops over every one.
const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzäöüß");

// Decodes by content, as the game does, whatever the extension says.
QImage decode(const QString &path, QByteArray *format = nullptr) {
    QImageReader reader(path);
    // With this set, a file whose extension lies still decodes, and format reports the real kind,
    // which letterPictures relies on.
    reader.setDecideFormatFromContent(true);
    if (format)
        *format = reader.format();
    return reader.read();
}

// How far two pictures of one size differ: the mean of each pixel's largest
// difference in a channel, alpha included, from 0 to 1.
double difference(const QImage &a, const QImage &b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            // Per pixel only the worst channel counts: p = (255,0,0,255) against q = (250,0,0,200)
            // adds 55, not 5.
            sum += qMax(qMax(qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q))),
                        qMax(qAbs(qBlue(p) - qBlue(q)), qAbs(qAlpha(p) - qAlpha(q))));
        }
    }
    // b is indexed with a's width and height, so b must be at least as large as a; a one-pixel
    // pair differing by 55 gives 55/255 ≈ 0.22.
    return sum / (255.0 * a.width() * a.height());
}

// A resource name paired with the pixel size a screen lays it out at; screenArt uses both,
// qrcFilesExistAndDecode only the name.
struct ArtFile {
    const char *name;
    QSize size;
};

// The compiled-in art the screens ask for by name.
const ArtFile screenArt[] = {
    {"bg_start.jpg", {800, 600}},
    {"bg_intro.jpg", {800, 600}},
    {"bg_about.jpg", {800, 600}},
    {"bg_game.jpg", {800, 600}},
    {"bg_pale.png", {800, 600}},
    {"child.png", {338, 366}},
    {"lettuce_right.jpg", {383, 330}},
    {"lettuce_left.jpg", {383, 330}},
    {"mascot.jpg", {383, 330}},
    {"lettuce_life.jpg", {383, 330}},
    {"deco.png", {97, 91}},
    {"trophy.png", {85, 111}},
    {"padlock.jpg", {463, 338}},
};

// alias -> file path (relative to resources/) of every entry in resources/`qrc`.
QMap<QString, QString> qrcEntries(const char *qrc) {
    QMap<QString, QString> entries;
    QFile file(sourceDir + QStringLiteral("/resources/") + QLatin1String(qrc));
    // An unreadable qrc yields an empty map: for art.qrc the isEmpty check then fails, for
    // letters.qrc each letter lookup fails.
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        // Only file elements are kept; the enclosing resource elements and their prefixes are
        // skipped.
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("file"))
            continue;
        // The alias is read before readElementText, which moves the reader past the start element
        // whose attributes these are.
        const QString alias = xml.attributes().value(QLatin1String("alias")).toString();
        const QString path = xml.readElementText();
        // Without an alias the path is its own key; a key given twice keeps the later path, since
        // QMap::insert replaces.
        entries.insert(alias.isEmpty() ? path : alias, path);
    }
    return entries;
}

} // namespace

class TestShippedPics : public QObject {
    Q_OBJECT

    PictureLibrary library{sourceDir};

private Q_SLOTS:
    void levelFolder_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("german");
        QTest::addColumn<int>("minLength");
        QTest::addColumn<int>("maxLength");
        // Six rows: D and E, each with levels 1 to 3; only D rows are German.
        for (const char *lang : {"D", "E"})
            for (int level = 1; level <= 3; ++level) {
                const QString folder =
                    QStringLiteral("Pics\\Bilder%1\\Level%2").arg(QLatin1String(lang)).arg(level);
                // Length bounds per level, indexed by level - 1: level 2 allows words of 5 to 8
                // letters.
                const int lengths[][2] = {{3, 5}, {5, 8}, {5, 13}};
                QTest::newRow(qPrintable(folder))
                    << folder << (lang[0] == 'D') << lengths[level - 1][0] << lengths[level - 1][1];
            }
    }

    // Every level draws 25 different words, so the folder needs more than
    // that; every file must decode and spell a playable word of its level.
    void levelFolder() {
        QFETCH(QString, folder);
        QFETCH(bool, german);
        QFETCH(int, minLength);
        QFETCH(int, maxLength);
        const QStringList files = library.listFiles(folder);
        QVERIFY2(files.size() >= 40, qPrintable(QString::number(files.size())));
        for (const QString &file : files) {
            const QString word = PictureLibrary::wordOf(file);
            QVERIFY2(file.endsWith(QLatin1String(".jpg")), qPrintable(file));
            const QImage image = decode(library.resolve(PictureLibrary::join(folder, file)));
            QVERIFY2(!image.isNull(), qPrintable(file));
            QVERIFY2(image.width() >= 300 && image.height() >= 300, qPrintable(file));
            QVERIFY2(library.isPlayable(word), qPrintable(word));
            QVERIFY2(word.size() >= minLength && word.size() <= maxLength, qPrintable(word));
            // German nouns are written with a capital, English words in lower case.
            const QString expectedCase =
                german ? word.left(1).toUpper() + word.mid(1) : word.toLower();
            QCOMPARE(word, expectedCase);
        }
    }

    void germanLevelsUseUmlautsAndEszett() {
        QString used;
        for (int level = 1; level <= 3; ++level)
            used += library.listFiles(QStringLiteral("Pics\\BilderD\\Level%1").arg(level))
                        .join(QString());
        for (const QChar c : QStringLiteral("äöüß"))
            QVERIFY2(used.contains(c), qPrintable(QString(c)));
    }

    // One GIF per letter serves both cases; tiles show it at 49 px.
    void letterPictures() {
        for (const QChar c : letters) {
            const QString path = library.resolve(PictureLibrary::letterPath(QString(c)));
            // The path must end in the letter itself, lower case, plus .gif, such as ä.gif.
            QVERIFY2(path.endsWith(QString(c) + QStringLiteral(".gif")), qPrintable(path));
            QByteArray format;
            const QImage image = decode(path, &format);
            QVERIFY2(!image.isNull(), qPrintable(path));
            // Because decode reads the content, a PNG renamed to .gif fails here.
            QCOMPARE(format, QByteArray("gif"));
            QVERIFY2(image.width() >= 60 && image.width() <= 84, qPrintable(path));
            QVERIFY2(image.height() >= 61 && image.height() <= 66, qPrintable(path));
        }
    }

    void backgroundsDecode() {
        // At least six backgrounds, each exactly 800 by 600.
        const QStringList files = library.listFiles(PictureLibrary::backgroundFolder);
        QVERIFY(files.size() >= 6);
        for (const QString &file : files) {
            const QImage image = decode(
                library.resolve(PictureLibrary::join(PictureLibrary::backgroundFolder, file)));
            QVERIFY2(!image.isNull(), qPrintable(file));
            QCOMPARE(image.size(), QSize(800, 600));
        }
    }

    // The intro plays the eight frames in a loop; each must differ from the
    // one before it or the mascot stands still.
    void lettuceFramesMove() {
        QImage previous;
        for (int i = 1; i <= 9; ++i) {
            // i runs to 9 so frame goes 1 to 8 and back to 1; the ninth step compares frame 8 with
            // frame 1, the seam of the loop.
            const int frame = (i - 1) % 8 + 1;
            const QString name =
                QStringLiteral("salatkopf %1 Kopie.jpg").arg(frame, 2, 10, QLatin1Char('0'));
            const QImage image =
                decode(library.resolve(PictureLibrary::join(PictureLibrary::lettuceFolder, name)));
            QVERIFY2(!image.isNull(), qPrintable(name));
            QCOMPARE(image.size(), QSize(383, 330));
            if (!previous.isNull())
                QVERIFY2(image != previous, qPrintable(name));
            previous = image;
        }
    }

    void qrcFilesExistAndDecode() {
        const QMap<QString, QString> art = qrcEntries("art.qrc");
        const QMap<QString, QString> own = qrcEntries("letters.qrc");
        QVERIFY(!art.isEmpty());
        // Both maps are checked for files that exist and decode; only art must be non-empty.
        for (const auto *entries : {&art, &own}) {
            for (auto it = entries->cbegin(); it != entries->cend(); ++it) {
                const QString path = sourceDir + QStringLiteral("/resources/") + it.value();
                QVERIFY2(QFile::exists(path), qPrintable(path));
                QVERIFY2(!decode(path).isNull(), qPrintable(path));
            }
        }
        // Keys are aliases, so each screen name must match an alias, or a path where no alias is
        // given.
        for (const ArtFile &a : screenArt)
            QVERIFY2(art.contains(QLatin1String(a.name)), a.name);
        for (const QChar c : letters) {
            const QString name = QString(c) + QStringLiteral(".gif");
            QVERIFY2(own.contains(name), qPrintable(name));
        }
    }

    // The library's letters are the program's own, which it draws at the
    // size they are shown at: as large as the pictures and in their look.
    void ownLettersAreDrawnAlike() {
        look::install();
        for (const QChar c : letters) {
            const QString letter(c);
            QFile file(library.resolve(PictureLibrary::letterPath(letter)));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            // Both cases of the letter must accept its GIF's bytes, and the bytes less their last
            // one must not.
            QVERIFY2(isOwnLetterPicture(letter, bytes), qPrintable(letter));
            QVERIFY2(isOwnLetterPicture(QString(c.toUpper()), bytes), qPrintable(letter));
            QVERIFY(!isOwnLetterPicture(letter, bytes.left(bytes.size() - 1)));

            const QImage picture =
                decode(file.fileName()).convertToFormat(QImage::Format_ARGB32_Premultiplied);
            const QSize size = drawnLetterSize(letter);
            // Width may be off by up to 3 pixels; height must match exactly.
            QVERIFY2(qAbs(size.width() - picture.width()) <= 3, qPrintable(letter));
            QCOMPARE(size.height(), picture.height());
            // Drawn at the picture's exact size, so difference can index both with one width and
            // height.
            const QImage drawn = *drawnLetter(letter, picture.size());
            // Below 0.1 means the mean worst-channel gap stays under 25.5 of 255.
            QVERIFY2(difference(drawn, picture) < 0.1, qPrintable(letter));
        }
        QFile h(library.resolve(PictureLibrary::letterPath(QStringLiteral("h"))));
        QVERIFY(h.open(QIODevice::ReadOnly));
        // A letter's bytes count only for that letter: h's GIF is not n's picture.
        QVERIFY(!isOwnLetterPicture(QStringLiteral("n"), h.readAll()));

        const Picture sharp = drawnLetterFor(QStringLiteral("h"), 2.5);
        // QSize times 2.5 rounds each side, so a side of 61 becomes 153, while the
        // device-independent size stays the logical one.
        QCOMPARE(sharp->size(), drawnLetterSize(QStringLiteral("h")) * 2.5);
        QCOMPARE(sharp->deviceIndependentSize(), QSizeF(drawnLetterSize(QStringLiteral("h"))));
    }

    // What the screens get at run time: compiled in, at the size they lay out.
    void screenArtIsCompiledIn() {
        look::install();
        for (const ArtFile &art : screenArt) {
            const Picture picture = art::picture(QLatin1String(art.name));
            QVERIFY2(picture, art.name);
            QCOMPARE(picture->size(), art.size);
        }
        const QImage pale =
            art::picture(QStringLiteral("bg_pale.png"))->convertToFormat(QImage::Format_RGB32);
        for (const QPoint p : {QPoint(0, 0), QPoint(400, 300), QPoint(799, 599)})
            QCOMPARE(pale.pixelColor(p), QColor(179, 228, 232));
    }
};

QTEST_MAIN(TestShippedPics)
#include "test_shippedpics.moc"
