/*
 * Checks the twips helpers: a rectangle in twips becomes pixels at a scale factor, each widget
 * takes the factor of its top-level window, and placeAll lays out a window's widgets again after
 * the factor changes. The twips are what is stored, and the pixels are worked out from them.
 */
#include "app/twips.h"

#include <QWidget>
#include <QtTest>

class TestTwips : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pixelRectangles_data() {
        QTest::addColumn<QRect>("twipsRect");
        QTest::addColumn<double>("factor");
        QTest::addColumn<QRect>("pixels");
        // Edges are rounded, not the width: two controls that touch in
        // twips touch on screen too, at every size.
        const QRect check(9120, 8400, 1695, 615);
        // At 1.0 a pixel is 15 twips: the left edge is 9120 / 15 = 608 and the right edge is 10815
        // / 15 = 721, so the width is 721 − 608 = 113.
        QTest::newRow("check button 100 %") << check << 1.0 << QRect(608, 560, 113, 41);
        // Right edge 10815 × 1.25 / 15 = 901.25 rounds to 901, and the left edge is 760, so the
        // width is 141.
        QTest::newRow("check button 125 %") << check << 1.25 << QRect(760, 700, 141, 51);
        QTest::newRow("check button 150 %") << check << 1.5 << QRect(912, 840, 170, 62);
        QTest::newRow("check button 200 %") << check << 2.0 << QRect(1216, 1120, 226, 82);
        const QRect tile(0, -735, 735, 735);
        // The top is −735 × 1.5 / 15 = −73.5, which becomes −74, and the bottom edge stays at 0,
        // so the height is 74.
        QTest::newRow("tile above the edge 150 %") << tile << 1.5 << QRect(0, -74, 74, 74);
        QTest::newRow("slot at 20 twips a tick 150 %")
            << QRect(850, 480, 459, 459) << 1.5 << QRect(85, 48, 46, 46);
        QTest::newRow("full screen factor")
            << QRect(840, 480, 7875, 7815) << 1.8 << QRect(101, 58, 945, 937);
    }
    void pixelRectangles() {
        QFETCH(QRect, twipsRect);
        QFETCH(double, factor);
        QFETCH(QRect, pixels);
        QCOMPARE(twips::toPixels(twipsRect, factor), pixels);
    }

    void controlsFollowTheirWindowsFactor() {
        QWidget window;
        QWidget other;
        auto *button = new QWidget(&window);
        auto *inner = new QWidget(button);
        auto *elsewhere = new QWidget(&other);
        twips::place(button, 9120, 8400, 1695, 615);
        twips::place(inner, 15, 30, 150, 150);
        twips::place(elsewhere, 150, 150, 150, 150);
        QCOMPARE(button->geometry(), QRect(608, 560, 113, 41));

        twips::setScaleOf(&window, 1.5);
        // inner sits in button inside window, so it takes the window's 1.5; elsewhere belongs to
        // another window and keeps 1.0.
        QCOMPARE(twips::scaleOf(inner), 1.5);
        QCOMPARE(twips::scaleOf(elsewhere), 1.0);
        twips::placeAll(&window);
        QCOMPARE(button->geometry(), QRect(912, 840, 170, 62));
        // At 1.5: the left edge 15 × 0.1 = 1.5 rounds to 2 and the right edge 165 × 0.1 = 16.5
        // rounds to 17, so the width is 15.
        QCOMPARE(inner->geometry(), QRect(2, 3, 15, 15));
        QCOMPARE(elsewhere->geometry(), QRect(10, 10, 10, 10));
        // The twips stay the truth: moves add up in twips, not in rounded pixels.
        for (int i = 0; i < 3; ++i)
            twips::setTop(button, twips::top(button) + 5);
        QCOMPARE(twips::rect(button), QRect(9120, 8415, 1695, 615));
        // 8415 twips at 1.5 is 841.5 pixels, shown as 842; at 1.0 the same twips give 8415 / 15 =
        // 561.
        QCOMPARE(button->geometry().top(), 842);

        twips::setScaleOf(&window, 1.0);
        twips::placeAll(&window);
        QCOMPARE(button->geometry(), QRect(608, 561, 113, 41));
    }

    void unplacedWidgetReadsBackAtItsFactor() {
        QWidget window;
        auto *w = new QWidget(&window);
        twips::setScaleOf(&window, 2.0);
        w->setGeometry(20, 40, 100, 50);
        // Pixels set directly are read back through the factor: 20 × 15 / 2 = 150 twips.
        QCOMPARE(twips::rect(w), QRect(150, 300, 750, 375));
    }
};

QTEST_MAIN(TestTwips)
#include "test_twips.moc"
