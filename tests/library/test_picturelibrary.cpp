/*
 * Checks the picture library against a small tree of files built on disk. It covers lookups that
 * ignore case and Unicode normal form, listings that leave out hidden files and folders, the word
 * taken from a file name, which words letter pictures can spell, and decoding that goes by content
 * rather than by suffix. Further rows pin down scaled and clipped decoding, the rule for fitting a
 * picture whole into a box, and when an embedded preview is shown in place of the picture.
 * initTestCase builds the shared tree in dir once, and tests that need other files make their own
 * QTemporaryDir.
 */
#include "picturetree.h"

#include "library/picturelibrary.h"
#include "library/picturepreview.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Encodes a single-colour picture as JPEG at quality 90 in memory, so the preview rows can splice
// files together from known parts without touching the disk.
QByteArray jpegOf(QSize size, Qt::GlobalColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

// Where a picture's own header ends: after its start and JFIF segment.
qsizetype afterJfif(const QByteArray &jpeg) {
    // Reads the bytes at offsets 4 and 5 as a big-endian length and adds 4; bytes 0x00 0x10 give 4
    // + 16 = 20. The input must hold at least six bytes.
    return 4 + (uchar(jpeg[4]) << 8 | uchar(jpeg[5]));
}

QRgb centre(const QImage &image) {
    // The middle pixel by integer division: a 140 x 105 image is sampled at (70, 52).
    return image.pixel(image.width() / 2, image.height() / 2);
}
} // namespace

// The temporary folder lives as long as the test object, so the tree made in initTestCase stays
// for every test that uses dir.path().
class TestPictureLibrary : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private Q_SLOTS:
    void initTestCase() {
        using namespace picturetree;
        // Letter pictures for the letters of "hund": the resolve rows look up h, n and u, and
        // isPlayable needs all four.
        makeLetters(dir.path(), QStringLiteral("hund"));
        // A lower-case file inside a folder whose name has an umlaut, for the row that finds it
        // through capitals.
        writeImage(dir.path() + QStringLiteral("/Pics/Salatköpfe/salatkopf 01 Kopie.jpg"));
        makeFolder(dir.path(), QStringLiteral("Pics/BilderD/Level1"),
                   {QStringLiteral("Hund"), QStringLiteral("Bär")});
        // A hidden file and a folder whose name ends in .jpg. listFiles must leave both out, and
        // load must refuse the folder.
        writeImage(dir.path() + QStringLiteral("/Pics/BilderD/Level1/.versteckt.jpg"));
        QDir().mkpath(dir.path() + QStringLiteral("/Pics/BilderD/Level1/Unterordner.jpg"));
        writeImage(dir.path() + QStringLiteral("/Pics/BilderD/Level1/Hund.jpeg"));
        // A picture saved in another format under a ".jpg" name.
        writeImage(dir.path() + QStringLiteral("/Pics/BilderD/Level1/Ball.jpg"), QSize(30, 20),
                   "BMP");
        // Text under a picture name: it is listed like any file but cannot be decoded.
        writeFile(dir.path() + QStringLiteral("/Pics/BilderD/Level1/Kaputt.jpg"), "kein Bild");
    }

    // Inputs use backslashes or slashes, and each component is matched against the disk without
    // regard to case. The result uses the disk's spelling joined with slashes. A path that matches
    // nothing keeps the given spelling, as the Q.gif row shows.
    void resolveIgnoresCase_data() {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("expected");
        QTest::newRow("capital letter finds lower-case file") << "Pics\\Buchstaben\\H.gif"
                                                              << "Pics/Buchstaben/h.gif";
        QTest::newRow("every component") << "PICS\\buchstaben\\N.GIF"
                                         << "Pics/Buchstaben/n.gif";
        QTest::newRow("umlaut folder in capitals") << "Pics\\SALATKÖPFE\\Salatkopf 01 Kopie.JPG"
                                                   << "Pics/Salatköpfe/salatkopf 01 Kopie.jpg";
        QTest::newRow("missing stays as given") << "Pics\\Buchstaben\\Q.gif"
                                                << "Pics/Buchstaben/Q.gif";
        QTest::newRow("forward slashes work too") << "pics/buchstaben/u.gif"
                                                  << "Pics/Buchstaben/u.gif";
    }
    void resolveIgnoresCase() {
        QFETCH(QString, relative);
        QFETCH(QString, expected);
        PictureLibrary lib(dir.path());
        // resolve returns an absolute path made of the library root, a slash and the matched
        // relative path.
        QCOMPARE(lib.resolve(relative), dir.path() + QLatin1Char('/') + expected);
    }

    void decomposedUmlautsAreFound() {
        QTemporaryDir d;
        // The file is written in decomposed form (a plus a combining mark) but looked up below in
        // composed form, so the lookup must compare names after normalising them.
        const QString decomposed = QStringLiteral("Bär").normalized(QString::NormalizationForm_D);
        picturetree::writeImage(d.path() + QStringLiteral("/Pics/") + decomposed +
                                QStringLiteral(".jpg"));
        PictureLibrary lib(d.path());
        QVERIFY(lib.isFile(QStringLiteral("Pics\\Bär.jpg")));
    }

    void listingHasVisibleFilesOnly() {
        PictureLibrary lib(dir.path());
        // Sorted names of the visible regular files. Unterordner.jpg and .versteckt.jpg are left
        // out, while Kaputt.jpg and the BMP named Ball.jpg stay, because listing looks at names
        // only. A missing folder gives an empty list rather than an error.
        QCOMPARE(lib.listFiles(QStringLiteral("pics\\bilderd\\level1")),
                 (QStringList{"Ball.jpg", "Bär.jpg", "Hund.jpeg", "Hund.jpg", "Kaputt.jpg"}));
        QVERIFY(lib.listFiles(QStringLiteral("Pics\\Fehlt")).isEmpty());
    }

    // wordOf drops the last four characters whatever they are: "Hund.jpeg" keeps its dot, and a
    // name of four characters or fewer yields an empty string.
    void wordCutsFourCharacters_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("word");
        QTest::newRow("jpg") << "Hund.jpg"
                             << "Hund";
        QTest::newRow("jpeg keeps a dot") << "Hund.jpeg"
                                          << "Hund.";
        QTest::newRow("umlaut and blank") << "Gelbe Rübe.jpg"
                                          << "Gelbe Rübe";
        QTest::newRow("empty word") << ".jpg"
                                    << "";
        QTest::newRow("shorter than four") << "ab"
                                           << "";
    }
    void wordCutsFourCharacters() {
        QFETCH(QString, file);
        QFETCH(QString, word);
        QCOMPARE(PictureLibrary::wordOf(file), word);
    }

    void letterPathsAndPlayability() {
        PictureLibrary lib(dir.path());
        // letterPath builds the relative path with backslashes and keeps the letter's case;
        // resolve does the case matching when the file is opened.
        QCOMPARE(PictureLibrary::letterPath(QStringLiteral("H")),
                 QStringLiteral("Pics\\Buchstaben\\H.gif"));
        QVERIFY(lib.isPlayable(QStringLiteral("Hund")));
        // An empty word counts as playable.
        QVERIFY(lib.isPlayable(QString()));
        QVERIFY(!lib.isPlayable(QStringLiteral("Hunde"))); // no e.gif
        QVERIFY(!lib.isPlayable(QStringLiteral("hundhundhundh"
                                               "u"))); // 14 characters
        // These are the same letters as the rejected word, one character shorter, so 13 characters
        // is still within the limit.
        QVERIFY(lib.isPlayable(QStringLiteral("hundhundhundh")));
    }

    void picturesDecodeByContent() {
        PictureLibrary lib(dir.path());
        // Ball.jpg holds BMP data, and load decodes it by content to its 30 x 20 size. Text, a
        // missing file and a folder each give a null Picture.
        const Picture bmp = lib.load(QStringLiteral("Pics\\BilderD\\Level1\\Ball.jpg"));
        QVERIFY(bmp);
        QCOMPARE(bmp->size(), QSize(30, 20));
        QVERIFY(!lib.load(QStringLiteral("Pics\\BilderD\\Level1\\Kaputt.jpg")));
        QVERIFY(!lib.load(QStringLiteral("Pics\\BilderD\\Level1\\Fehlt.jpg")));
        QVERIFY(!lib.load(QStringLiteral("Pics\\BilderD\\Level1\\Unterordner.jpg")));
    }

    void anyFormatUnderAnyName_data() {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QString>("name");
        QTest::newRow("PNG named .jpg") << QByteArray("PNG") << "bild.jpg";
        QTest::newRow("JPEG named .gif") << QByteArray("JPEG") << "bild.gif";
        QTest::newRow("BMP without suffix") << QByteArray("BMP") << "bild";
        QTest::newRow("WebP named .png") << QByteArray("WEBP") << "bild.png";
        QTest::newRow("TIFF named .jpg") << QByteArray("TIFF") << "bild.jpg";
        QTest::newRow("PPM, known by probing only") << QByteArray("PPM") << "bild.jpg";
    }
    void anyFormatUnderAnyName() {
        QFETCH(QByteArray, format);
        QFETCH(QString, name);
        // Formats without a writer plugin cannot be produced here, so the row is skipped rather
        // than failed.
        if (!QImageWriter::supportedImageFormats().contains(format.toLower()))
            QSKIP("no image plugin for this format here");
        QTemporaryDir d;
        const QString path = d.path() + '/' + name;
        picturetree::writeImage(path, QSize(400, 200), format.constData());
        const Picture whole = loadPictureFile(path);
        QVERIFY(whole);
        QCOMPARE(whole->size(), QSize(400, 200));
        // With a bound, the picture is scaled to cover it with its shape kept. For 400 x 200 into
        // 100 x 100 the larger factor, 100/200 = 0.5, wins and gives 200 x 100.
        const Picture scaled = loadPictureFile(path, QSize(100, 100));
        QVERIFY(scaled);
        QCOMPARE(scaled->size(), QSize(200, 100));
    }

    // Each content begins like some picture format but holds no decodable image; an empty file is
    // one of the rows.
    void fileThatOnlyStartsLikeAPictureIsNone_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("JPEG start") << QByteArray("\xFF\xD8\xFF\xE0 und dann nichts");
        QTest::newRow("PNG signature alone") << QByteArray("\x89PNG\r\n\x1A\n");
        QTest::newRow("GIF header cut short") << QByteArray("GIF89a");
        QTest::newRow("BM of a text") << QByteArray("BMW fährt vor");
        QTest::newRow("empty") << QByteArray();
    }
    void fileThatOnlyStartsLikeAPictureIsNone() {
        QFETCH(QByteArray, content);
        QTemporaryDir d;
        picturetree::writeFile(d.path() + QStringLiteral("/kaputt.jpg"), content);
        QVERIFY(!loadPictureFile(d.path() + QStringLiteral("/kaputt.jpg")));
        // The file is refused both with and without a bound, so the scaled decoding path must fail
        // the same way.
        QVERIFY(!loadPictureFile(d.path() + QStringLiteral("/kaputt.jpg"), QSize(10, 10)));
    }

    void scaledDecodingStaysNearTheBound() {
        QTemporaryDir d;
        picturetree::writeImage(d.path() + QStringLiteral("/big.jpg"), QSize(2000, 1000));
        // Covering 300 x 300 from 2000 x 1000 takes the factor 300/1000 and gives 600 x 300.
        const Picture p = loadPictureFile(d.path() + QStringLiteral("/big.jpg"), QSize(300, 300));
        QVERIFY(p);
        QCOMPARE(p->size(), QSize(600, 300));
        const Picture small =
            loadPictureFile(d.path() + QStringLiteral("/big.jpg"), QSize(4000, 4000));
        QCOMPARE(small->size(), QSize(2000, 1000));
        // To be shown whole, no more than the part of the bound it fills.
        const Picture whole = loadPictureFile(d.path() + QStringLiteral("/big.jpg"),
                                              QSize(300, 300), Qt::KeepAspectRatio);
        // KeepAspectRatio fits inside the bound instead: the factor 300/2000 gives 300 x 150.
        QCOMPARE(whole->size(), QSize(300, 150));
    }

    // A drawing of a few colours, decoded smaller, keeps its colours (Qt's
    // smooth scaling turned a one-bit picture white).
    void fewColoursSurviveScaling_data() {
        QTest::addColumn<QImage::Format>("stored");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("one-bit PNG") << QImage::Format_Mono << QByteArray("PNG");
        QTest::newRow("one-bit BMP") << QImage::Format_Mono << QByteArray("BMP");
        QTest::newRow("palette PNG") << QImage::Format_Indexed8 << QByteArray("PNG");
        QTest::newRow("grey PNG") << QImage::Format_Grayscale8 << QByteArray("PNG");
    }
    void fewColoursSurviveScaling() {
        QFETCH(QImage::Format, stored);
        QFETCH(QByteArray, format);
        // Grey rows use a colour with equal channels that a grey format can hold exactly. The
        // other rows convert through a colour table of that colour and black, so the file stores
        // the colour itself.
        const QColor colour =
            stored == QImage::Format_Grayscale8 ? QColor(90, 90, 90) : QColor(179, 228, 232);
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(colour);
        image = image.convertToFormat(stored, {colour.rgb(), qRgb(0, 0, 0)});
        QTemporaryDir d;
        // The file is named .png even when it is saved as BMP; loading goes by content.
        const QString path = d.path() + QStringLiteral("/zeichnung.png");
        QVERIFY(image.save(path, format.constData()));
        const Picture scaled = loadPictureFile(path, QSize(100, 75));
        QVERIFY(scaled);
        QCOMPARE(scaled->size(), QSize(100, 75));
        // The whole picture is one colour, so the middle pixel (50, 37) of the 100 x 75 result
        // must match exactly; any blend with black or white would change it.
        QCOMPARE(scaled->pixelColor(50, 37), colour);
    }

    // A picture shown whole: as large as fits, its shape kept, in the middle.
    void shownWholeRule_data() {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QRect>("box");
        QTest::addColumn<QRect>("drawn");
        QTest::newRow("square in a square slot")
            << QSize(400, 400) << QRect(0, 0, 105, 105) << QRect(0, 0, 105, 105);
        // 3000 x 4000 in a 105 box gives a height of 105 and a width of 105 * 3/4 = 78.75,
        // truncated to 78. It is centred at (105 - 78) / 2 = 13.5, truncated to 13.
        QTest::newRow("phone photo upright")
            << QSize(3000, 4000) << QRect(0, 0, 105, 105) << QRect(13, 0, 78, 105);
        // 400 x 200 gives 105 x 52.5, truncated to 52. It is placed at y = 20 + (105 - 52) / 2 =
        // 46.5, truncated to 46, and x takes the box's own 10.
        QTest::newRow("wide, in a box away from the origin")
            << QSize(400, 200) << QRect(10, 20, 105, 105) << QRect(10, 46, 105, 52);
        // The height of 265 limits the square, which is centred at x = (281 - 265) / 2 = 8.
        QTest::newRow("square in the wider large picture")
            << QSize(400, 400) << QRect(0, 0, 281, 265) << QRect(8, 0, 265, 265);
        QTest::newRow("small picture grows to fit")
            << QSize(40, 30) << QRect(0, 0, 200, 200) << QRect(0, 25, 200, 150);
        // 1000 x 1 would be 0.105 pixels high; the height is kept at one pixel and centred at y =
        // (105 - 1) / 2 = 52.
        QTest::newRow("a line keeps one pixel")
            << QSize(1000, 1) << QRect(0, 0, 105, 105) << QRect(0, 52, 105, 1);
        // An empty picture size or a box of zero width gives an empty QRect.
        QTest::newRow("no picture") << QSize() << QRect(0, 0, 105, 105) << QRect();
        QTest::newRow("no box") << QSize(400, 400) << QRect(0, 0, 0, 105) << QRect();
    }
    void shownWholeRule() {
        QFETCH(QSize, picture);
        QFETCH(QRect, box);
        QFETCH(QRect, drawn);
        QCOMPARE(shownWhole(picture, box), drawn);
    }

    // A red 800 x 600 picture carrying a blue preview of the size the game
    // shows it: which of the two a decode shows.
    void embeddedPreview_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QSize>("bound");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("colour");

        const QSize full(800, 600);
        // shown is the full size expanded to cover wordPictureShown, which is the size the preview
        // is made at.
        const QSize shown =
            full.scaled(picturepreview::wordPictureShown, Qt::KeepAspectRatioByExpanding);
        const QByteArray red = jpegOf(full, Qt::red);
        const QByteArray saved = picturepreview::embed(red, full, jpegOf(shown, Qt::blue));
        // saved.size() - red.size() is the number of bytes embed added. Adding the length of red's
        // own header gives the offset in saved where red's remaining data begins, provided the
        // added bytes all sit right after that header; the edited row relies on this.
        const qsizetype ownEnd = saved.size() - red.size() + afterJfif(red);
        // A ten-byte segment carrying the name Exif. The last row inserts it between red's header
        // and the preview, and then the red picture is expected rather than the preview.
        const QByteArray exif = QByteArray("\xFF\xE1\x00\x08"
                                           "Exif\0\0",
                                           10);
        const QByteArray green = jpegOf(full, Qt::green);

        QTest::newRow("bound of the large picture")
            << saved << picturepreview::wordPictureShown << shown << int(Qt::blue);
        // A smaller bound is served from the preview, scaled: covering 140 x 100 at 4:3 gives 140
        // x 105.
        QTest::newRow("smaller bound scales the preview")
            << saved << QSize(140, 100) << QSize(140, 105) << int(Qt::blue);
        // 400 x 400 exceeds the preview, so the red picture is decoded: 800 * 400 / 600 = 533.3
        // gives 533 x 400.
        QTest::newRow("larger bound decodes the picture")
            << saved << QSize(400, 400) << QSize(533, 400) << int(Qt::red);
        QTest::newRow("no bound decodes the picture") << saved << QSize() << full << int(Qt::red);
        // Keeps saved's header and preview but puts in green's data after its header. The result
        // must be green, so the loader has to notice that the preview no longer belongs to the
        // picture.
        QTest::newRow("picture edited, preview kept")
            << saved.left(ownEnd) + green.mid(afterJfif(green)) << picturepreview::wordPictureShown
            << shown << int(Qt::green);
        QTest::newRow("segment put before the preview")
            << saved.left(afterJfif(red)) + exif + saved.mid(afterJfif(red))
            << picturepreview::wordPictureShown << shown << int(Qt::red);
    }

    void embeddedPreview() {
        QFETCH(QByteArray, file);
        QFETCH(QSize, bound);
        QFETCH(QSize, size);
        QFETCH(int, colour);
        QTemporaryDir d;
        picturetree::writeFile(d.path() + QStringLiteral("/Bild.jpg"), file);
        const Picture p = loadPictureFile(d.path() + QStringLiteral("/Bild.jpg"), bound);
        QVERIFY(p);
        QCOMPARE(p->size(), size);
        const QColor seen(centre(*p));
        const QColor wanted{Qt::GlobalColor(colour)};
        // JPEG is lossy, so each channel only has to come within 30 of the wanted colour; the
        // failure message names the colour seen.
        QVERIFY2(qAbs(seen.red() - wanted.red()) < 30 && qAbs(seen.green() - wanted.green()) < 30 &&
                     qAbs(seen.blue() - wanted.blue()) < 30,
                 qPrintable(seen.name()));
    }

    void clipDecodesOnlyThatPart() {
        QTemporaryDir d;
        const QString path = d.path() + QStringLiteral("/Hintergrund.jpg");
        picturetree::writeImage(path, QSize(800, 600));
        // A clip with no bound decodes just that rectangle at the file's scale.
        QCOMPARE(decodePictureFile(path, QSize(), QRect(0, 0, 539, 444)).size(), QSize(539, 444));
        // A window larger than the picture gets the whole picture.
        QCOMPARE(decodePictureFile(path, QSize(), QRect(0, 0, 1000, 444)).size(), QSize(800, 444));
    }

    // With a bound, the part is one of the picture at the decoded size: the
    // right half of a picture red on the left, blue on the right.
    void clipOfTheDecodedSize_data() {
        QTest::addColumn<QImage::Format>("stored");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("JPEG") << QImage::Format_RGB32 << QByteArray("JPG");
        QTest::newRow("one-bit PNG") << QImage::Format_Mono << QByteArray("PNG");
    }
    void clipOfTheDecodedSize() {
        QFETCH(QImage::Format, stored);
        QFETCH(QByteArray, format);
        QImage image(1600, 800, QImage::Format_RGB32);
        image.fill(Qt::red);
        QPainter(&image).fillRect(800, 0, 800, 800, Qt::blue);
        image = image.convertToFormat(stored, {qRgb(255, 0, 0), qRgb(0, 0, 255)});
        QTemporaryDir d;
        // The name has no suffix, so both saving and decoding go by the explicit format or by
        // content.
        const QString path = d.path() + QStringLiteral("/Hintergrund");
        QVERIFY(image.save(path, format.constData()));
        // The picture is decoded to 400 x 200 first, and the clip (200, 0, 200, 200) is taken at
        // that size, where it is the blue right half. Taken at the file's 1600 x 800, the same
        // rectangle would be red.
        const QImage part = decodePictureFile(path, QSize(400, 200), QRect(200, 0, 200, 200),
                                              Qt::IgnoreAspectRatio);
        QCOMPARE(part.size(), QSize(200, 200));
        // Samples near both edges and the middle must all be blue, so no red from the left half
        // leaks in.
        for (const QPoint p : {QPoint(10, 100), QPoint(100, 100), QPoint(190, 100)})
            QVERIFY(part.pixelColor(p).blue() > 200 && part.pixelColor(p).red() < 60);
    }

    void hugeAnnouncedPictureIsRefused() {
        QTemporaryDir d;
        picturetree::writeFile(d.path() + QStringLiteral("/riesig.jpg"),
                               picturetree::announcingPng(30000, 30000));
        // announcingPng(30000, 30000) gives the content written here; a load with a bound must
        // return null for it.
        QVERIFY(!loadPictureFile(d.path() + QStringLiteral("/riesig.jpg"), QSize(300, 300)));
    }
};

QTEST_GUILESS_MAIN(TestPictureLibrary)
#include "test_picturelibrary.moc"
