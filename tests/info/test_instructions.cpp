/*
 * Tests the game instructions: the rich-text document built by gameinstructions::makeDocument and
 * the window that shows it. init makes a fresh TestApp and a fresh document for every test, so
 * changes such as a new text width do not carry over. The document tests walk the blocks and
 * fragments returned by the textdocument.h helpers. They check the order of the paragraphs, the
 * margins and fonts, the title drawn as letter pictures, and the numbered points with their
 * hanging indents. The window tests show the screen and check its size, its read-only box,
 * scrolling, resizing, and that showing it twice reuses one window.
 */
#include "testapp.h"

#include "app/twips.h"
#include "info/gameinstructions.h"
#include "info/registerinfo.h"

#include <QFontInfo>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QtTest>

#include "textdocument.h"

namespace {

// Converts twips to pixels at 15 twips per pixel, which is 1440 twips per inch at 96 dpi; for
// example, px(720) is 48 and px(360) is 24.
constexpr double px(int twips) {
    return twips / 15.0;
}
} // namespace

class TestInstructions : public QObject {
    Q_OBJECT

    std::unique_ptr<TestApp> app;
    // Holds the document returned by makeDocument(nullptr) and deletes it when the next init
    // replaces it.
    std::unique_ptr<QTextDocument> doc;

    // Fetched from the registry on each call, so it always refers to the current screen instance.
    QTextEdit *box() {
        return app->screens.instance(ScreenId::GameInstructions)
            ->control<QTextEdit>(QStringLiteral("rtfanleitung2"));
    }

private Q_SLOTS:
    void init() {
        app = std::make_unique<TestApp>();
        registerInfoScreens(app->screens);
        doc.reset(gameinstructions::makeDocument(nullptr));
    }

    void paragraphsInOrder() {
        const QList<QTextBlock> b = blocks(*doc);
        // There are 12 blocks: the heading, the row of letter pictures, two empty blocks, a block
        // with a 360-twip margin, the six points in blocks 4 to 9, and two empty blocks at the
        // end.
        QCOMPARE(b.size(), 12);
        QStringList texts;
        for (const QTextBlock &block : b)
            texts << block.text();
        QCOMPARE(texts[0], QStringLiteral("Anleitung für das  Spiel:"));
        QCOMPARE(texts[1], QString(12, QChar::ObjectReplacementCharacter));
        QCOMPARE(texts.mid(2, 2), (QStringList{QString(), QString()}));
        QCOMPARE(texts.mid(10), (QStringList{QString(), QString()}));
        for (const QTextBlock &block : b) {
            // Every block has a 200-twip bottom margin (about 13.3 px) and a proportional line
            // height of 115 percent.
            QCOMPARE(block.blockFormat().bottomMargin(), px(200));
            QCOMPARE(block.blockFormat().lineHeight(), 115.0);
            QCOMPARE(block.blockFormat().lineHeightType(),
                     int(QTextBlockFormat::ProportionalHeight));
        }
        QCOMPARE(b[0].blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(b[1].blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(b[2].blockFormat().leftMargin(), px(720));
        QCOMPARE(b[3].blockFormat().leftMargin(), px(360));
        QCOMPARE(b[11].blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        // The default tab stops are 708 twips apart, which is 47.2 px.
        QCOMPARE(doc->defaultTextOption().tabStopDistance(), px(708));
    }

    void redHeading() {
        const QList<QTextFragment> f = fragments(doc->begin());
        // The heading is a single fragment, so the whole line shares one format.
        QCOMPARE(f.size(), 1);
        const QTextCharFormat format = f[0].charFormat();
        QCOMPARE(format.foreground().color(), QColor(255, 0, 0));
        QCOMPARE(format.fontPointSize(), 14.0);
        QVERIFY(format.font().bold());
        QCOMPARE(format.fontFamilies().toStringList().value(0), QStringLiteral("Calibri"));
        // Drawn in the program's own stand-in, registered when first asked for.
        QCOMPARE(QFontInfo(format.font()).family(), QStringLiteral("Carlito"));
    }

    void titleSpelledInLetterPictures() {
        // The second block holds one object replacement character for each letter picture.
        const QTextBlock row = doc->begin().next();
        int n = 0;
        for (const QTextFragment &f : fragments(row)) {
            // The format belongs to the whole fragment, so each character of a fragment checks the
            // same image format while n counts the characters up to 12.
            for (int i = 0; i < f.length(); ++i) {
                const QTextImageFormat image = f.charFormat().toImageFormat();
                QVERIFY(image.isValid());
                const QImage picture =
                    doc->resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>();
                QVERIFY2(!picture.isNull(), qPrintable(image.name()));
                // 405-516 twips wide, 412-512 high.
                QVERIFY(image.width() >= px(405) && image.width() <= px(516));
                QVERIFY(image.height() >= px(412) && image.height() <= px(512));
                ++n;
            }
        }
        QCOMPARE(n, 12);
    }

    // The bounds are 405 to 516 twips wide (27 to 34.4 px) and 412 to 512 twips high (about 27.47
    // to 34.13 px). The expected values are the natural size times 0.45, with each side clamped on
    // its own. For example, 60 x 61 gives 27 x 27.45, and the height is raised to 27.47. 84 x 66
    // gives 37.8 x 29.7, and the width is cut to 34.4.
    void letterDisplaySizeStaysInBounds_data() {
        QTest::addColumn<QSizeF>("natural");
        QTest::addColumn<QSizeF>("shown");
        QTest::newRow("narrowest") << QSizeF(60, 61) << QSizeF(px(405), px(412));
        QTest::newRow("mid") << QSizeF(70, 64) << QSizeF(31.5, 28.8);
        QTest::newRow("widest") << QSizeF(84, 66) << QSizeF(px(516), 29.7);
        QTest::newRow("huge artwork") << QSizeF(600, 600) << QSizeF(px(516), px(512));
    }
    void letterDisplaySizeStaysInBounds() {
        QFETCH(QSizeF, natural);
        QFETCH(QSizeF, shown);
        const QSizeF size = gameinstructions::letterDisplaySize(natural);
        // Compared with a 0.01 tolerance because the twip bounds are not whole pixels; on failure,
        // the actual size is printed.
        QVERIFY2(qAbs(size.width() - shown.width()) < 0.01 &&
                     qAbs(size.height() - shown.height()) < 0.01,
                 qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
    }

    // Each row holds the text after the number and tab, kept exactly, including the quirks named
    // by the rows.
    void numberedPoints_data() {
        QTest::addColumn<int>("point");
        QTest::addColumn<QString>("text");
        QTest::newRow("1") << 1 << "Man wählt eine Sprache aus Deutsch oder Englisch!";
        QTest::newRow("2") << 2
                           << "Es erscheinen 25 Bilder, man sucht sich eines der Bilder aus indem "
                              "man auf dieses Bild "
                              "klickt, es erscheint dann rechts in Groß und es kommen Buchstaben "
                              "eingeflogen, die man "
                              "dann dem Bild zuordnen muss.";
        QTest::newRow("3 with low opening quote")
            << 3
            << "Wenn man nicht weiterkommt, kann man auch zuerst mit einem anderen Bild "
               "weitermachen, dazu muss man "
               "auf denn Button \u201EMit einem anderen Bild weitermachen?\" klicken.";
        QTest::newRow("4 with trailing space")
            << 4
            << "Hat man alle 25 Bilder geschafft, wird man ins nächste Level weitergeleitet. Es "
               "gibt insgesamt drei "
               "Level mit jeweils 25 Bildern. ";
        QTest::newRow("5 without full stop")
            << 5
            << "Man hat fünf Leben pro Level, schafft man es nicht, wird das Spiel "
               "beendet";
        QTest::newRow("6") << 6
                           << "Am Ende des dritten Level kann man sein Name eingeben, der Name "
                              "erscheint dann mit auf "
                              "der Urkunde, die man sich ausdrucken kann.";
    }
    void numberedPoints() {
        QFETCH(int, point);
        QFETCH(QString, text);
        // Point n is block 3 + n, so points 1 to 6 are blocks 4 to 9.
        const QTextBlock block = blocks(*doc).at(3 + point);
        QCOMPARE(block.text(), QStringLiteral("%1.\t").arg(point) + text);
        QCOMPARE(block.blockFormat().leftMargin(), px(720));
        // This is a hanging indent: a 48 px left margin and a -24 px first-line indent put the
        // number at 24 px.
        QCOMPARE(block.blockFormat().textIndent(), -px(360));

        const QList<QTextFragment> f = fragments(block);
        // The number is one bold fragment; the tab and the text form the second fragment, which is
        // not bold.
        QCOMPARE(f.size(), 2);
        QCOMPARE(f[0].text(), QStringLiteral("%1.").arg(point));
        QVERIFY(f[0].charFormat().font().bold());
        QVERIFY(!f[1].charFormat().font().bold());
        // The text after the number's tab starts on the left indent, where
        // wrapped lines start too.
        doc->setTextWidth(200);
        doc->size(); // lays the document out
        const QTextLayout *layout = block.layout();
        QVERIFY(layout->lineCount() > 1);
        const int textStart = QStringLiteral("%1.\t").arg(point).size();
        QCOMPARE(qRound(layout->lineAt(0).cursorToX(textStart)), qRound(layout->lineAt(1).x()));
        QCOMPARE(qRound(layout->lineAt(1).x()), qRound(px(720)));

        for (const QTextFragment &fragment : f) {
            QCOMPARE(fragment.charFormat().fontPointSize(), 11.0);
            QCOMPARE(fragment.charFormat().fontFamilies().toStringList().value(0),
                     QStringLiteral("Calibri"));
            // No foreground is set, so the fragments take the default text colour.
            QVERIFY(!fragment.charFormat().hasProperty(QTextFormat::ForegroundBrush));
        }
    }

    void windowAndBox() {
        QVERIFY(app->screens.show(ScreenId::GameInstructions));
        ScreenWindow *w = app->screens.instance(ScreenId::GameInstructions)->window();
        QCOMPARE(w->windowTitle(), QStringLiteral("Anleitung für das Spiel"));
        QCOMPARE(w->border(), ScreenWindow::Border::Sizable);
        // 495 x 373 laid out, grown to hold the whole text box.
        QCOMPARE(w->client()->size(), QSize(497, 377));
        // 7455 x 5655 twips is 497 x 377 px, so the box at the origin fills the grown client area.
        QCOMPARE(twips::rect(box()), QRect(0, 0, 7455, 5655));
        QVERIFY(box()->isReadOnly());
        QCOMPARE(box()->toPlainText(), doc->toPlainText());

        // The lower points are reached by scrolling.
        QScrollBar *bar = box()->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        QCOMPARE(bar->value(), bar->maximum());

        // The box keeps its geometry whether the window grows or shrinks.
        const QRect before = box()->geometry();
        w->resize(w->size() + QSize(200, 150));
        QCoreApplication::processEvents();
        QCOMPARE(box()->geometry(), before);
        w->resize(QSize(200, 150));
        QCoreApplication::processEvents();
        QCOMPARE(box()->geometry(), before);
    }

    void openedTwiceIsOneWindow() {
        QVERIFY(app->screens.show(ScreenId::GameInstructions));
        ScreenWindow *first = app->screens.instance(ScreenId::GameInstructions)->window();
        // The scroll position must survive the second show, which proves the same box is reused.
        box()->verticalScrollBar()->setValue(40);
        QVERIFY(app->screens.show(ScreenId::GameInstructions));
        QCOMPARE(app->screens.instance(ScreenId::GameInstructions)->window(), first);
        QCOMPARE(box()->verticalScrollBar()->value(), 40);
        // Only one screen is loaded after two shows.
        QCOMPARE(app->screens.loadedCount(), 1);
    }
};

QTEST_MAIN(TestInstructions)
#include "test_instructions.moc"
