/*
 * Checks the built-in instructions document and the screen that shows it. Each test gets a fresh
 * document from init, and its blocks are compared by index. Index 0 is the title and index 1 is
 * the intro line. Indexes 2 to 6 are the numbered steps, 7 is the heading for deleting and 8 is
 * the bullet, followed by an empty closing block. The window test instead builds the screen
 * through the screen registry and compares its text box with that document.
 */
#include "testapp.h"

#include "app/twips.h"
#include "teacher/managerinstructions.h"
#include "teacher/teacherscreens.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest>

#include "textdocument.h"

namespace {
// Converts twips to pixels at 1440 twips per inch and 96 pixels per inch, so 15 twips make one
// pixel: px(720) is 48 and px(200) is about 13.33.
constexpr double px(int twips) {
    return twips / 15.0;
}

// The text of a block's underlined fragments, joined.
QString underlinedText(const QTextBlock &block) {
    QString out;
    // Concatenates only the underlined runs, so a block underlined in part yields just those runs,
    // and a block with no underline yields an empty string.
    for (const QTextFragment &f : fragments(block)) {
        if (f.charFormat().fontUnderline())
            out += f.text();
    }
    return out;
}

const QString step5 = QStringLiteral(
    "Jetzt können Sie entscheiden, in welcher Sprache bzw. welchem Level Sie das Bild "
    "abspeichern möchten. Man kann auch weitere Hintergründe einfügen. Klicken Sie dazu auf den "
    "entsprechenden Button. Es erscheint eine Message \u201Eob Sie das Bild speichern möchten\", "
    "klicken Sie dazu auf \u201EJa\"! Achtung: Wenn Sie kein Bild ausgewählt haben, und dann auf "
    "Speichern klicken erscheint trotzdem die Message, jedoch wird nix abgespeichert. Denken Sie "
    "auch daran ein Namen einzugeben, ansonsten wird das Bild ohne Namen sondern nur mit der "
    "Endung .jpg abgespeichert. Für das Spiel würde das bedeuten, dass das Bild ohne Buchstaben "
    "erscheint.");
} // namespace

class TestManagerInstructions : public QObject {
    Q_OBJECT

    std::unique_ptr<QTextDocument> doc;
    // The document's blocks in order. They are indexed directly below, so the tests depend on the
    // block count and order staying as expected.
    QList<QTextBlock> b;

private Q_SLOTS:
    // Qt Test runs init before every test function, so no test sees formatting changes left by
    // another.
    void init() {
        // The document is passed no parent and is owned by the unique_ptr.
        doc.reset(managerinstructions::makeDocument(nullptr));
        b = blocks(*doc);
    }

    void paragraphTexts() {
        const QStringList expected = {
            "Anleitung:",
            "Wenn Sie die Bilder erweitern möchten folgen Sie diesen Punkten:",
            "1.\tAuf der linken Seite (oben) wählen Sie die Festplatte oder das Laufwerk aus, "
            "darunter werden die Unterordner angezeigt die sich in diesem Medium befinden.",
            "2.\tSuchen Sie den Ordner, in dem sich die Bilder befinden aus (nur .jpg Bilder)",
            "3.\tKlicken Sie das gewünschte Bild an, es wird Ihnen dann auf der rechten Seite "
            "angezeigt, nur dann haben Sie es richtig gemacht. Sollte dort kein Bild erscheinen, "
            "versuchen Sie den Vorgang bitte erneut. ",
            "4.\tWenn das Bild zu sehen ist, geben Sie im dem Textfeld unter dem Bild den Namen "
            "des Bildes an.",
            "5.\t" + step5,
            "Wenn Sie Bilder löschen möchten:",
            "\u2022\tSuchen Sie sich das gewünschte Bild aus (es muss blau markiert sein), und "
            "klicken dann auf den Button löschen, es erscheint eine Message \u201EOb Sie Datei "
            "wirklich löschen möchten\" klicken Sie dazu auf \u201EJa\". Beim nächsten Aufrufen "
            "des Ordners ist das Bild gelöscht!",
            "",
        };
        QStringList texts;
        for (const QTextBlock &block : b)
            texts << block.text();
        // The list ends with an empty string because the document ends in an empty block.
        QCOMPARE(texts, expected);
    }

    void paragraphFormats() {
        for (const QTextBlock &block : b) {
            const QTextBlockFormat f = block.blockFormat();
            // Only the horizontal bits are compared, so a vertical alignment flag on a block does
            // not fail the check.
            QCOMPARE(f.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
            QCOMPARE(f.bottomMargin(), px(200));
            QCOMPARE(f.lineHeight(), 115.0);
            QCOMPARE(f.lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
            // The numbered steps (blocks 2 to 6) and the bullet (block 8) get a hanging indent.
            // Their text starts 48 px in, while the first line, with its number or bullet and tab,
            // starts at 48 - 24 = 24 px.
            const bool hanging =
                (block.blockNumber() >= 2 && block.blockNumber() <= 6) || block.blockNumber() == 8;
            QCOMPARE(f.leftMargin(), hanging ? px(720) : 0.0);
            QCOMPARE(f.textIndent(), hanging ? -px(360) : 0.0);
        }
        // 708 twips give tab stops every 47.2 px.
        QCOMPARE(doc->defaultTextOption().tabStopDistance(), px(708));
    }

    void fontsAndUnderlines() {
        for (const QTextBlock &block : b) {
            for (const QTextFragment &f : fragments(block)) {
                const QTextCharFormat cf = f.charFormat();
                const bool title = block.blockNumber() == 0;
                // Only a fragment that is exactly the bullet character must use the Symbol font;
                // every other fragment must be Calibri.
                const bool bullet = f.text() == QStringLiteral("\u2022");
                QCOMPARE(cf.fontPointSize(), title ? 12.0 : 11.0);
                QCOMPARE(cf.fontWeight() >= QFont::Bold, title);
                QCOMPARE(cf.fontFamilies().toStringList().value(0),
                         bullet ? QStringLiteral("Symbol") : QStringLiteral("Calibri"));
            }
        }
        QCOMPARE(underlinedText(b[1]), b[1].text());
        QCOMPARE(underlinedText(b[7]), b[7].text());
        // Block 6 is step 5, where only the warning word is underlined.
        QCOMPARE(underlinedText(b[6]), QStringLiteral("Achtung:"));
        // The final empty block is not listed; it has no text, so it could only give an empty
        // result.
        for (int i : {0, 2, 3, 4, 5, 8})
            QCOMPARE(underlinedText(b[i]), QString());
    }

    void window() {
        TestApp app;
        registerTeacherScreens(app.screens);
        QVERIFY(app.screens.show(ScreenId::ManagerInstructions));
        Screen *screen = app.screens.instance(ScreenId::ManagerInstructions);
        QCOMPARE(screen->window()->windowTitle(),
                 QStringLiteral("Anleitung zum Erweitern der Bilder"));
        QCOMPARE(screen->window()->border(), ScreenWindow::Border::Sizable);
        auto *box = screen->control<QTextEdit>(QStringLiteral("rtfanleitung"));
        QVERIFY(box);
        QVERIFY(box->isReadOnly());
        // The box's geometry read back in twips must match the fixed rectangle, which starts at
        // the window's origin.
        QCOMPARE(twips::rect(box), QRect(0, 0, 8175, 6615));
        QCOMPARE(box->toPlainText(), doc->toPlainText());
        // The view must open at the top, not scrolled to the end of the text.
        QCOMPARE(box->verticalScrollBar()->value(), 0);
        // Resizing the window leaves the box as it is.
        screen->window()->resize(screen->window()->size() * 2);
        // The box has to keep its starting size in pixels even after the window doubles, so it
        // does not stretch with a sizable border.
        QCOMPARE(box->size(), twips::toPixels(QRect(0, 0, 8175, 6615)).size());
    }
};

QTEST_MAIN(TestManagerInstructions)
#include "test_managerinstructions.moc"
