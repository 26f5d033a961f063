#include "picturetree.h"
#include "testapp.h"

#include "app/imagebox.h"
#include "app/twips.h"
#include "game/gamescreen.h"
#include "game/gamescreens.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QtTest>

// The game on a display of twice the pixels (the desktop's own scale):
// pictures and letters have as many pixels as they are shown with.
class TestSharpness : public QObject {
    Q_OBJECT

    std::unique_ptr<TestApp> app;

    GameScreen *game() {
        return dynamic_cast<GameScreen *>(
            app->screens.instance(ScreenId::game(Language::German, 1)));
    }
    ImageBox *box(const QString &name) { return game()->control<ImageBox>(name); }

private Q_SLOTS:
    void init() {
        app = std::make_unique<TestApp>();
        registerGameScreens(app->screens);
        // The program's own letters, as the library ships them.
        const QString own = QStringLiteral(TF_SOURCE_DIR "/resources/letters");
        const QString letters = app->root() + QStringLiteral("/Pics/Buchstaben");
        QDir().mkpath(letters);
        for (const QString &file : QDir(own).entryList(QDir::Files))
            QVERIFY(QFile::copy(own + "/" + file, letters + "/" + file));
        picturetree::makeFolder(app->root(), QStringLiteral("Pics/Hintergrundbilder"),
                                {QStringLiteral("Wiese")});
        const QString level = QStringLiteral("Pics/BilderD/Level1");
        picturetree::makeFolder(app->root(), level, picturetree::words(24));
        QVERIFY(picturetree::writeImage(app->root() + "/" + level + "/Hund.jpg",
                                        QSize(1200, 900)));
        QVERIFY(app->screens.show(ScreenId::game(Language::German, 1)));
        for (QTimer *t : game()->window()->findChildren<QTimer *>())
            t->setInterval(3600 * 1000);
    }
    void cleanup() {
        app.reset();
        TestApp::settle();
    }

    void picturesAndLettersHaveTheScreensPixels() {
        QCOMPARE(game()->window()->devicePixelRatioF(), 2.0);
        int hund = 0;
        while (game()->level()->word(hund) != QStringLiteral("Hund"))
            ++hund;
        QTest::mouseClick(box(twips::arrayName(QStringLiteral("img"), hund)), Qt::LeftButton);
        ImageBox *big = box(QStringLiteral("Imgbig"));
        // Shown whole in 281 x 265 pixels, that is 562 x 530 of the screen's.
        QCOMPARE(big->picture()->size(), QSize(562, 421));
        QCOMPARE(big->pictureRect(), QRectF(0, 27, 281, 210.5));
        ImageBox *tile = box(twips::arrayName(QStringLiteral("imgbuchstabe"), 0));
        QCOMPARE(tile->size(), QSize(49, 49));
        QCOMPARE(tile->picture()->size(), QSize(98, 98));
    }

    // A box shown larger than its picture was made for (a larger scale) has
    // it made anew for its size, and keeps the picture it was given.
    void largerBoxGetsMorePixels() {
        int hund = 0;
        while (game()->level()->word(hund) != QStringLiteral("Hund"))
            ++hund;
        QTest::mouseClick(box(twips::arrayName(QStringLiteral("img"), hund)), Qt::LeftButton);
        ImageBox *big = box(QStringLiteral("Imgbig"));
        const Picture given = big->picture();
        twips::setSize(big, 4215 * 2, 3975 * 2);
        big->grab();
        QTRY_COMPARE(big->pixelSize(), QSize(1124, 842));
        QCOMPARE(big->picture(), given);

        ImageBox *tile = box(twips::arrayName(QStringLiteral("imgbuchstabe"), 0));
        twips::setSize(tile, 735 * 3, 735 * 3);
        tile->grab();
        QTRY_COMPARE(tile->pixelSize(), QSize(294, 294));
    }
};

int main(int argc, char **argv) {
    // The desktop's own scale, as a 2x display has it.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestSharpness test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_sharpness.moc"
