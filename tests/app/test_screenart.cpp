// The program's own art: decoded ahead where it can be, and no image
// plug-in loaded that it does not use.
#include "app/art.h"
#include "app/imagebox.h"
#include "app/look.h"
#include "app/screenwindow.h"
#include "app/twips.h"

#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QPromise>
#include <QtTest>

namespace {
// The image plug-ins loaded into this process.
QStringList loadedImagePlugins() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    QStringList plugins;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        if (line.contains("/imageformats/"))
            plugins << QString::fromUtf8(line.mid(line.lastIndexOf('/') + 1));
    }
    plugins.removeDuplicates();
    plugins.sort();
    return plugins;
}
// How far two pictures of one size differ, on average per channel.
double difference(const QImage &a, const QImage &b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    qint64 sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            sum += qAbs(qRed(p[col]) - qRed(q[col])) + qAbs(qGreen(p[col]) - qGreen(q[col])) +
                   qAbs(qBlue(p[col]) - qBlue(q[col]));
    }
    return double(sum) / (3.0 * x.width() * x.height());
}

// `small` enlarged to `size`, as a program without larger art would show it.
QImage enlarged(const QImage &small, QSize size) {
    return small.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
} // namespace

class TestScreenArt : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { look::install(); }

    // A menu bar's arrows for menus that do not fit come from the style;
    // read from image files by name, they would load every plug-in there is.
    void menuBarLoadsNoImagePlugin() {
        if (!QFile::exists(QStringLiteral("/proc/self/maps")))
            QSKIP("needs /proc");
        QMainWindow window;
        window.menuBar()->addMenu(QStringLiteral("&Spiel"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(loadedImagePlugins(), QStringList());
    }

    void prefetchedPictureIsTheDecodedOne() {
        const QString name = QStringLiteral("lettuce_right.jpg");
        const QSize bound(90, 80);
        art::prefetch(name, bound);
        art::prefetch(name, bound);
        const Picture first = art::picture(name, bound);
        QVERIFY(first);
        const Picture file = loadPictureFile(QStringLiteral(":/art/") + name, bound);
        QCOMPARE(*first, *file);
        QCOMPARE(art::picture(name, bound).get(), first.get());
        QCOMPARE(*art::decodeAhead(name, bound).result(), *file);
    }

    // The art a screen showed goes with the screen, and is decoded again
    // when it is wanted again.
    void pictureGoesWithItsLastUser() {
        const QString name = QStringLiteral("deco.png");
        std::weak_ptr<const QImage> released;
        {
            const Picture shown = art::picture(name);
            QVERIFY(shown);
            released = shown;
            QCOMPARE(art::picture(name).get(), shown.get());
        }
        QVERIFY(released.expired());
        QVERIFY(art::picture(name));
    }

    // The art has more pixels than the layouts give it: a background at
    // 200 % or a picture in a box eight times the size is drawn from them,
    // not enlarged; a picture of its own size keeps the layouts' size.
    void largerSizesAreDrawnFromMorePixels() {
        const QImage once = art::background(QStringLiteral("bg_intro.jpg")).result();
        QCOMPARE(once.size(), QSize(800, 600));
        const QImage twice = art::background(QStringLiteral("bg_intro.jpg"), QSize(), 2.0).result();
        QCOMPARE(twice.size(), QSize(1600, 1200));
        const QImage sharp = decodePictureFile(QStringLiteral(":/art/bg_intro.jpg"), twice.size(),
                                               QRect(), Qt::IgnoreAspectRatio);
        QCOMPARE(sharp.size(), twice.size());
        QVERIFY(difference(twice, sharp) < 0.5 * difference(enlarged(once, twice.size()), sharp));

        const Picture deco = art::picture(QStringLiteral("deco.png"));
        QCOMPARE(deco->deviceIndependentSize(), QSizeF(97, 91));

        ImageBox box(nullptr, QStringLiteral("imgProbe"));
        box.resize(96, 83);
        art::showIn(box, QStringLiteral("lettuce_right.jpg"));
        QCOMPARE(box.pixelSize(), QSize(96, 83));
        const QImage small = box.grab().toImage();
        box.resize(766, 660);
        box.grab();
        QTRY_COMPARE(box.pixelSize(), QSize(766, 660));
        const QImage large = box.grab().toImage();
        // Close to the art decoded at that size, unlike the small one enlarged.
        const QImage art = decodePictureFile(QStringLiteral(":/art/lettuce_right.jpg"),
                                             large.size(), QRect(), Qt::IgnoreAspectRatio);
        QCOMPARE(art.size(), large.size());
        QVERIFY(difference(large, art) < 0.5 * difference(enlarged(small, large.size()), art));
    }

    // A box given a picture still decoding shows it once it has come, unless
    // another picture replaced it first; a box of its picture's own size
    // takes that size at once.
    void comingPictureIsShown_data() {
        QTest::addColumn<bool>("stretch");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("stretched") << true << false;
        QTest::newRow("stretched, replaced before it came") << true << true;
        QTest::newRow("natural size") << false << false;
    }
    void comingPictureIsShown() {
        QFETCH(bool, stretch);
        QFETCH(bool, replaced);
        const auto filled = [](QColor colour) {
            QImage image(30, 20, QImage::Format_RGB32);
            image.fill(colour);
            return makePicture(std::move(image));
        };
        const Picture coming = filled(Qt::red), other = filled(Qt::blue);
        QPromise<Picture> decoding;
        decoding.start();
        ImageBox box(nullptr, QStringLiteral("imgProbe"));
        box.resize(50, 40);
        box.setStretch(stretch);
        if (stretch) {
            box.setPicture(decoding.future());
            if (replaced)
                box.setPicture(other);
            decoding.addResult(coming);
            decoding.finish();
        } else {
            decoding.addResult(coming);
            decoding.finish();
            box.setPicture(decoding.future());
            QCOMPARE(box.size(), coming->size());
        }
        const Picture expected = replaced ? other : coming;
        QCOMPARE(box.grab().toImage().pixelColor(15, 10), expected->pixelColor(15, 10));
        QCOMPARE(box.picture(), expected);
    }

    // The background is decoded for the size the window has when it is set;
    // a window that changes its size before its first paint must still be
    // covered to its edges. An opaque control on it leaves the rest to paint
    // in several pieces, each from its own part of the picture.
    void backgroundCoversTheClient_data() {
        QTest::addColumn<ScreenWindow::Border>("border");
        QTest::addColumn<QSize>("setAt");
        QTest::addColumn<QSize>("paintedAt");
        QTest::addColumn<bool>("opaqueControl");
        const QSize small(3000, 2250), large(9000, 6750);
        QTest::newRow("fixed") << ScreenWindow::Border::FixedSingle << large << large << false;
        QTest::newRow("fixed, grown after set")
            << ScreenWindow::Border::FixedSingle << small << large << false;
        QTest::newRow("fixed, shrunk after set")
            << ScreenWindow::Border::FixedSingle << large << small << false;
        QTest::newRow("sizable") << ScreenWindow::Border::Sizable << small << large << false;
        QTest::newRow("fixed, opaque control on it")
            << ScreenWindow::Border::FixedSingle << large << large << true;
    }
    void backgroundCoversTheClient() {
        QFETCH(ScreenWindow::Border, border);
        QFETCH(QSize, setAt);
        QFETCH(QSize, paintedAt);
        QFETCH(bool, opaqueControl);
        ScreenWindow window(QStringLiteral("frmProbe"));
        window.setBorder(border);
        window.setClientTwips(setAt.width(), setAt.height());
        window.setBackground(QStringLiteral("bg_intro.jpg"));
        window.setClientTwips(paintedAt.width(), paintedAt.height());
        const QSize client = window.client()->size();
        if (opaqueControl) {
            auto *control = new QWidget(window.client());
            control->setAutoFillBackground(true);
            control->setGeometry(client.width() / 4, client.height() / 4, client.width() / 4,
                                 client.height() / 2);
            // Only a shown control is left out of what the window paints.
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
        }
        const QImage shown =
            window.client()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // At 100 % the background is as large as the intro's layout gives it.
        const QImage whole = decodePictureFile(QStringLiteral(":/art/bg_intro.jpg"),
                                               QSize(800, 600), QRect(), Qt::IgnoreAspectRatio)
                                 .convertToFormat(QImage::Format_RGB32);
        const QPoint corner(shown.width() - 1, shown.height() - 1);
        QVERIFY(whole.rect().contains(corner));
        // Beside the control: a piece that starts neither at the top nor at the left.
        const QPoint beside(client.width() * 3 / 4, client.height() / 2);
        for (const QPoint p : {QPoint(0, 0), beside, corner})
            QCOMPARE(shown.pixelColor(p), whole.pixelColor(p));
    }
};

QTEST_MAIN(TestScreenArt)
#include "test_screenart.moc"
