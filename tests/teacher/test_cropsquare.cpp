/*
 * Checks the geometry behind cropping a photo to a square, then the whole crop on real JPEG bytes.
 * Each *_data slot builds a table whose rows the matching slot reads back with QFETCH. The
 * cropsquare functions are checked on numbers alone: the first square, moving, resizing, wheel
 * steps, mapping between picture and preview box, mapping into the stored orientation, and
 * snapping for a reduced decode. The end-to-end slot builds gradient JPEGs for each of the eight
 * orientation values and judges photos::cropped against QImageReader's own upright result;
 * readingPhotos covers photos::read on good and unusable files.
 */
#include "picturetree.h"

#include "teacher/cropsquare.h"
#include "teacher/photo.h"

#include <QBuffer>
#include <QImageReader>
#include <QtTest>

namespace {
// Every pixel says where it is: red grows to the right, green downwards.
QImage gradient(QSize size) {
    // Dividing by size - 1 makes the last column and row reach 255, so each corner has its own
    // colour. At 240 wide, x = 239 gives red 255 and x = 120 gives 127.
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x * 255 / (size.width() - 1), y * 255 / (size.height() - 1),
                                      128));
    }
    return image;
}

// QImageReader, not the code under test, turns the image upright here, so it serves as an
// independent reference.
QImage uprightOf(const QByteArray &bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Without auto-transform the reader would return the pixels as stored, and orientations 2 to 8
    // would give the wrong reference.
    reader.setAutoTransform(true);
    return reader.read();
}

// A tolerance of 14 per channel absorbs JPEG loss and the small differences between the two
// scaling routes compared below.
bool near(QColor a, QColor b) {
    return qAbs(a.red() - b.red()) <= 14 && qAbs(a.green() - b.green()) <= 14 &&
           qAbs(a.blue() - b.blue()) <= 14;
}
} // namespace

class TestCropSquare : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The expected squares are the largest square, centred along the long side: 6000 x 4000 gives
    // side 4000 at x = (6000 - 4000) / 2 = 1000. At 401 x 400 the offset rounds down to 0, but the
    // picture still needs a frame because it is not square. Only the exactly square row needs
    // none.
    void initialSquare_data() {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QRect>("square");
        QTest::addColumn<bool>("framed");
        QTest::newRow("24 MP landscape") << QSize(6000, 4000) << QRect(1000, 0, 4000, 4000) << true;
        QTest::newRow("phone portrait") << QSize(3000, 4000) << QRect(0, 500, 3000, 3000) << true;
        QTest::newRow("one pixel wider") << QSize(401, 400) << QRect(0, 0, 400, 400) << true;
        QTest::newRow("square") << QSize(400, 400) << QRect(0, 0, 400, 400) << false;
        QTest::newRow("small") << QSize(40, 30) << QRect(5, 0, 30, 30) << true;
    }
    void initialSquare() {
        QFETCH(QSize, picture);
        QFETCH(QRect, square);
        QFETCH(bool, framed);
        QCOMPARE(cropsquare::initial(picture), square);
        QCOMPARE(cropsquare::needsFrame(picture), framed);
    }

    // moved keeps the square inside the picture: 1000 - 5000 stops at 0, and 100 + 9000 stops at
    // 6000 - 1000 = 5000. resized keeps the centre: (3000, 2000) with side 2000 gives (2000,
    // 1000). The side never goes below 64, so centre 1050 gives 1050 - 32 = 1018. It never exceeds
    // the short side, so 9000 becomes 4000. A square that grows past the edge is pushed back
    // inside: 5400 becomes 5000.
    void movingAndSizing_data() {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QRect>("before");
        QTest::addColumn<QPoint>("moveBy");
        QTest::addColumn<int>("side"); // 0: keep
        QTest::addColumn<QRect>("after");
        const QSize wide(6000, 4000);
        QTest::newRow("moved within") << wide << QRect(1000, 0, 4000, 4000) << QPoint(-300, 50)
                                      << 0 << QRect(700, 0, 4000, 4000);
        QTest::newRow("moved past the left edge")
            << wide << QRect(1000, 0, 4000, 4000) << QPoint(-5000, 0) << 0
            << QRect(0, 0, 4000, 4000);
        QTest::newRow("moved past the bottom right")
            << wide << QRect(100, 100, 1000, 1000) << QPoint(9000, 9000) << 0
            << QRect(5000, 3000, 1000, 1000);
        QTest::newRow("smaller about the centre")
            << wide << QRect(1000, 0, 4000, 4000) << QPoint() << 2000
            << QRect(2000, 1000, 2000, 2000);
        QTest::newRow("odd side about the centre")
            << wide << QRect(1000, 1000, 1001, 1001) << QPoint() << 501
            << QRect(1250, 1250, 501, 501);
        QTest::newRow("no smaller than 64")
            << wide << QRect(1000, 1000, 100, 100) << QPoint() << 10 << QRect(1018, 1018, 64, 64);
        QTest::newRow("no larger than the picture")
            << wide << QRect(0, 0, 100, 100) << QPoint() << 9000 << QRect(0, 0, 4000, 4000);
        QTest::newRow("larger at an edge stays inside")
            << wide << QRect(5800, 3800, 200, 200) << QPoint() << 1000
            << QRect(5000, 3000, 1000, 1000);
        // In a picture only 40 high, the 40-pixel square stays unchanged even when 64 is asked
        // for, so the picture bound wins over the minimum.
        QTest::newRow("picture under 64 pixels high")
            << QSize(100, 40) << QRect(30, 0, 40, 40) << QPoint() << 64 << QRect(30, 0, 40, 40);
    }
    void movingAndSizing() {
        QFETCH(QSize, picture);
        QFETCH(QRect, before);
        QFETCH(QPoint, moveBy);
        QFETCH(int, side);
        QFETCH(QRect, after);
        // The move comes first, so the resize works on the square as clamped; a side of 0 skips
        // resizing.
        QRect square = cropsquare::moved(before, moveBy, picture);
        if (side > 0)
            square = cropsquare::resized(square, side, picture);
        QCOMPARE(square, after);
    }

    void wheelAndBox() {
        // One notch up multiplies by 1.1. Two notches down give 826, which matches dividing by 1.1
        // twice (1000 / 1.21 ≈ 826.4). Zero notches change nothing.
        QCOMPARE(cropsquare::wheelSide(1000, 1), 1100);
        QCOMPARE(cropsquare::wheelSide(1000, -2), 826);
        QCOMPARE(cropsquare::wheelSide(1000, 0), 1000);
        // A portrait photo in the preview box: full height, centred across.
        const QSize box(177, 169);
        // The portrait fits by height: the scale is 169 / 4000 = 0.04225, the width is 3000 ×
        // 0.04225 = 126.75, and it is centred at (177 - 126.75) / 2 = 25.125.
        QCOMPARE(cropsquare::shownIn(QSize(3000, 4000), box),
                 QRectF(25.125, 0, 126.75, 169));
        // The square's y of 500 scales to 500 × 0.04225 = 21.125 below the box top.
        QCOMPARE(cropsquare::toBox(QRect(0, 500, 3000, 3000), QSize(3000, 4000), box),
                 QRectF(25.125, 21.125, 126.75, 126.75));
        // A drag across the whole shown width moves across the whole picture.
        QCOMPARE(cropsquare::toPicture(QPointF(126.75, 0), QSize(3000, 4000), box),
                 QPoint(3000, 0));
        // The landscape fits by width: the scale is 177 / 6000 = 0.0295, the height is 118, and it
        // is centred at (169 - 118) / 2 = 25.5.
        QCOMPARE(cropsquare::shownIn(QSize(6000, 4000), box), QRectF(0, 25.5, 177, 118));
    }

    // Where the upright square lies in the picture as the file stores it.
    void storedClip_data() {
        using T = QImageIOHandler;
        // For a quarter turn the stored picture is 4000 x 3000 and the upright one 3000 x 4000.
        // Upright (100, 200) with side 500 lands at stored x = 200 and y = 3000 - 100 - 500 =
        // 2400. The other turns follow the same reasoning: 180 degrees gives (6000 - 600, 4000 -
        // 700), a mirror reflects only x, and a flip reflects only y.
        QTest::addColumn<QSize>("stored");
        QTest::addColumn<int>("turn");
        QTest::addColumn<QRect>("square");
        QTest::addColumn<QRect>("clip");
        QTest::newRow("not turned") << QSize(6000, 4000) << int(T::TransformationNone)
                                    << QRect(1000, 0, 4000, 4000) << QRect(1000, 0, 4000, 4000);
        // A phone held upright stores 4000 x 3000 and notes a quarter turn:
        // the upright top is the stored left.
        QTest::newRow("quarter turn, top") << QSize(4000, 3000) << int(T::TransformationRotate90)
                                           << QRect(0, 0, 3000, 3000) << QRect(0, 0, 3000, 3000);
        QTest::newRow("quarter turn, bottom")
            << QSize(4000, 3000) << int(T::TransformationRotate90) << QRect(0, 1000, 3000, 3000)
            << QRect(1000, 0, 3000, 3000);
        QTest::newRow("quarter turn, small square")
            << QSize(4000, 3000) << int(T::TransformationRotate90) << QRect(100, 200, 500, 500)
            << QRect(200, 2400, 500, 500);
        QTest::newRow("three quarters") << QSize(4000, 3000) << int(T::TransformationRotate270)
                                        << QRect(100, 200, 500, 500) << QRect(3300, 100, 500, 500);
        QTest::newRow("upside down") << QSize(6000, 4000) << int(T::TransformationRotate180)
                                     << QRect(100, 200, 500, 500) << QRect(5400, 3300, 500, 500);
        QTest::newRow("mirrored") << QSize(6000, 4000) << int(T::TransformationMirror)
                                  << QRect(100, 200, 500, 500) << QRect(5400, 200, 500, 500);
        QTest::newRow("flipped") << QSize(6000, 4000) << int(T::TransformationFlip)
                                 << QRect(100, 200, 500, 500) << QRect(100, 3300, 500, 500);
    }
    // The table holds the transformation as an int, so it is turned back into the flags type
    // before the call.
    void storedClip() {
        QFETCH(QSize, stored);
        QFETCH(int, turn);
        QFETCH(QRect, square);
        QFETCH(QRect, clip);
        QCOMPARE(cropsquare::storedClip(square, stored, QImageIOHandler::Transformations(turn)),
                 clip);
    }

    // side is the size the clip will be shrunk to. A 3999 clip shrunk to 400 is decoded at an
    // eighth, so its corner moves onto multiples of 8: (1003, 5) becomes (1000, 8) and the side
    // 3992. A 999 clip only allows halving, so every value becomes even. A 301 clip is enlarged to
    // 400 and is left untouched.
    void decodableClip_data() {
        QTest::addColumn<QSize>("stored");
        QTest::addColumn<QRect>("clip");
        QTest::addColumn<int>("side");
        QTest::addColumn<QRect>("decodable");
        QTest::newRow("on the grid already")
            << QSize(6000, 4000) << QRect(1000, 0, 4000, 4000) << 400 << QRect(1000, 0, 4000, 4000);
        QTest::newRow("snapped to eighths")
            << QSize(6000, 4000) << QRect(1003, 5, 3999, 3999) << 400 << QRect(1000, 8, 3992, 3992);
        QTest::newRow("halves for a smaller shrink")
            << QSize(6000, 4000) << QRect(1003, 5, 999, 999) << 400 << QRect(1004, 6, 998, 998);
        QTest::newRow("kept when it is enlarged")
            << QSize(6000, 4000) << QRect(1003, 5, 301, 301) << 400 << QRect(1003, 5, 301, 301);
        // Snapping 6 up to 8 would end at 8 + 992 = 1000, beyond the stored 998, so the clip steps
        // back to 0 instead.
        QTest::newRow("snapping over the edge steps back")
            << QSize(998, 998) << QRect(6, 6, 992, 992) << 100 << QRect(0, 0, 992, 992);
    }
    void decodableClip() {
        QFETCH(QSize, stored);
        QFETCH(QRect, clip);
        QFETCH(int, side);
        QFETCH(QRect, decodable);
        QCOMPARE(cropsquare::decodableClip(clip, stored, side), decodable);
    }

    // The whole way, with the reader's own turning as the judge: the saved
    // square shows what the frame showed, upright, for every orientation a
    // camera notes.
    void croppedPhotoIsTheFramedSquareUpright_data() {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QRect>("square");
        // The squares fit inside 160 in both directions (120, 37 + 100 = 137, 17 + 130 = 147), so
        // they stay valid whether the upright picture is 240 x 160 or 160 x 240.
        for (int o = 1; o <= 8; ++o) {
            QTest::addRow("orientation %d, corner", o) << o << QRect(0, 0, 120, 120);
            QTest::addRow("orientation %d, inside", o) << o << QRect(37, 21, 100, 100);
            QTest::addRow("orientation %d, decoded at half size", o)
                << o << QRect(17, 21, 130, 130);
        }
    }
    void croppedPhotoIsTheFramedSquareUpright() {
        QFETCH(int, orientation);
        QFETCH(QRect, square);
        // Each orientation writes the same gradient with a different stored layout, so a wrong
        // turn or mirror swaps corner colours and shows up below.
        const QByteArray bytes = picturetree::orientedJpeg(gradient(QSize(240, 160)), orientation);
        const QImage upright = uprightOf(bytes);
        QVERIFY(!upright.isNull());
        // The expected result is the reader's upright image cut and scaled smoothly to 64 x 64,
        // independent of how photos::cropped decodes.
        const QImage expected = upright.copy(square).scaled(
            QSize(64, 64), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

        const QImage got = photos::cropped(bytes, square, 64);
        QCOMPARE(got.size(), QSize(64, 64));
        // These are four points 2 pixels in from each corner plus one inside; on the gradient each
        // corner has a distinct red and green, so any mix-up of axes fails here.
        for (const QPoint p : {QPoint(2, 2), QPoint(61, 2), QPoint(2, 61), QPoint(61, 61),
                               QPoint(32, 20)}) {
            QVERIFY2(near(got.pixelColor(p), expected.pixelColor(p)),
                     qPrintable(QStringLiteral("%1,%2: %3 instead of %4")
                                    .arg(p.x())
                                    .arg(p.y())
                                    .arg(got.pixelColor(p).name(), expected.pixelColor(p).name())));
        }
    }

    // A picture read for the preview knows its upright size; unusable files
    // come back with a message and nothing to save.
    void readingPhotos_data() {
        // An invalid expected size marks a row as unusable. Orientation 6 stores 400 x 300 and
        // must read as 300 x 400 upright.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size");
        QTest::newRow("portrait stored lying")
            << picturetree::orientedJpeg(gradient(QSize(400, 300)), 6) << QSize(300, 400);
        QTest::newRow("empty file") << QByteArray() << QSize();
        QTest::newRow("text named .jpg") << QByteArray("kein Bild") << QSize();
        QTest::newRow("truncated JPEG") << picturetree::truncatedJpeg() << QSize();
        QTest::newRow("30000 x 30000") << picturetree::announcingJpeg(30000, 30000) << QSize();
    }
    // The file is always named Foto.jpg, so the failure message can be checked for that name
    // inside German quotation marks.
    void readingPhotos() {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Foto.jpg"));
        QVERIFY(picturetree::writeFile(path, bytes));
        // 177 x 169 is the same preview box used in wheelAndBox.
        const Photo photo = photos::read(path, QSize(177, 169));
        QCOMPARE(photo.isUsable(), size.isValid());
        if (size.isValid()) {
            QCOMPARE(photo.size, size);
            QVERIFY(photo.preview);
            QVERIFY(photo.preview->height() > photo.preview->width());
            // The original bytes are kept unchanged for the later crop rather than re-encoded from
            // the preview.
            QCOMPARE(photo.bytes, bytes);
        } else {
            QVERIFY(photo.problem.contains(QStringLiteral("\u201EFoto.jpg\u201C")));
            QVERIFY(!photo.preview);
            QVERIFY(photo.bytes.isEmpty());
        }
    }
};

QTEST_GUILESS_MAIN(TestCropSquare)
#include "test_cropsquare.moc"
