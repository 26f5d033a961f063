/*
 * Checks the margins that pages are printed with. It covers how set margins and a printer's
 * unprintable margins combine, and the border left when rendering to a PDF device with zero
 * margins or when exporting a PDF. The page rectangle handed to each page callback is measured
 * against A4.
 */
#include "printing/pagerenderer.h"
#include "printing/pdfexport.h"

#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The resolution the writer is given, so device units convert to millimetres as units * 25.4 /
// 600.
constexpr int dpi = 600;

// Whether a page painted into `page` (device units) on A4 has margins of
// `margin` millimetres all round.
bool hasMargins(const QRectF &page, double margin) {
    // With 10 mm margins the area should be 190 x 277 mm, about 4488 x 6543 units at 600 dpi; half
    // a millimetre of slack allows for rounding.
    const QSizeF mm = page.size() * 25.4 / dpi;
    return qAbs(mm.width() - (210 - 2 * margin)) < 0.5 &&
           qAbs(mm.height() - (297 - 2 * margin)) < 0.5;
}
} // namespace

class TestPageRenderer : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private Q_SLOTS:
    void printedMargins_data() {
        QTest::addColumn<QMarginsF>("set");
        QTest::addColumn<QMarginsF>("unprintable");
        QTest::addColumn<QMarginsF>("printed");
        // Every row agrees with taking, per side, the largest of the set margin, the unprintable
        // margin and 10 mm. The fourth row gives left 12, top 13, right 10 and bottom 13.
        QTest::newRow("none set, printer prints to the edge")
            << QMarginsF() << QMarginsF() << QMarginsF(10, 10, 10, 10);
        QTest::newRow("a printer's narrow border is widened")
            << QMarginsF(4.2, 4.2, 4.2, 4.2) << QMarginsF(4.2, 4.2, 4.2, 4.2)
            << QMarginsF(10, 10, 10, 10);
        QTest::newRow("a printer that cannot print near its bottom edge")
            << QMarginsF(3, 3, 3, 16.9) << QMarginsF(3, 3, 3, 16.9) << QMarginsF(10, 10, 10, 16.9);
        QTest::newRow("margins set below what the printer can print")
            << QMarginsF(12, 0, 0, 0) << QMarginsF(6, 13, 6, 13) << QMarginsF(12, 13, 10, 13);
        QTest::newRow("wide margins stay")
            << QMarginsF(15, 15, 15, 15) << QMarginsF() << QMarginsF(15, 15, 15, 15);
    }
    void printedMargins() {
        QFETCH(QMarginsF, set);
        QFETCH(QMarginsF, unprintable);
        QFETCH(QMarginsF, printed);
        QCOMPARE(pagerenderer::printedMargins(set, unprintable), printed);
    }

    // A device that would print to the paper's edge gets the margins all
    // the same, on every page.
    void pagesKeepClearOfTheEdge() {
        QPdfWriter writer(dir.filePath(QStringLiteral("rand.pdf")));
        writer.setResolution(dpi);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(), QPageLayout::Millimeter));
        QList<QRectF> pages;
        // The callback records the page rectangle of each of the two pages.
        QVERIFY(pagerenderer::renderPages(
            writer, 2, [&](QPainter &, const QRectF &page, int) { pages << page; }));
        QCOMPARE(pages.size(), 2);
        for (const QRectF &page : pages)
            QVERIFY(hasMargins(page, 10));
    }

    void pdfExportHasWideMargins() {
        QRectF painted;
        PrintDocument document{QStringLiteral("Urkunde"), 1,
                               [&](QPainter &, const QRectF &page, int) { painted = page; }};
        QCOMPARE(saveAsPdf(dir.filePath(QStringLiteral("urkunde.pdf")), document), QString());
        // saveAsPdf returns an empty string on success, and its pages keep 15 mm clear all round.
        QVERIFY(hasMargins(painted, 15));
    }
};

QTEST_MAIN(TestPageRenderer)
#include "test_pagerenderer.moc"
