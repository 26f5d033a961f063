/*
 * Shows a read-only document in a sizable window and keeps its fonts, margins, indents and
 * pictures in step with the window's scale. build sizes the window and the box in twips and fills
 * the box from the layout's makeDocument. It scales the document once to the box's present factor,
 * then again on each rescaled signal. scaleDocument multiplies what the document holds, so each
 * call builds on the size before it.
 */
#include "documentscreen.h"

#include "twips.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {
// Fonts, margins and pictures of a document `by` times as large.
void scaleDocument(QTextDocument *document, double by) {
    struct Piece {
        int from, to;
        QTextCharFormat format;
    };
    // Gathered first and applied after the walk, so that changing formats does not alter the
    // fragments still being walked.
    QList<Piece> pieces;
    QTextCursor cursor(document);
    // One edit block: the whole change is laid out once and undone as one step.
    cursor.beginEditBlock();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat f = block.blockFormat();
        f.setLeftMargin(f.leftMargin() * by);
        f.setRightMargin(f.rightMargin() * by);
        f.setTopMargin(f.topMargin() * by);
        f.setBottomMargin(f.bottomMargin() * by);
        f.setTextIndent(f.textIndent() * by);
        cursor.setPosition(block.position());
        cursor.setBlockFormat(f);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            pieces.append({fragment.position(), fragment.position() + fragment.length(),
                           fragment.charFormat()});
        }
    }
    for (Piece &piece : pieces) {
        // Only sizes set on a fragment are multiplied; other text follows the default font scaled
        // below.
        if (piece.format.hasProperty(QTextFormat::FontPointSize))
            piece.format.setFontPointSize(piece.format.fontPointSize() * by);
        // By 1.5, a 100 × 80 picture becomes 150 × 120.
        if (piece.format.isImageFormat()) {
            QTextImageFormat image = piece.format.toImageFormat();
            image.setWidth(image.width() * by);
            image.setHeight(image.height() * by);
            piece.format = image;
        }
        cursor.setPosition(piece.from);
        cursor.setPosition(piece.to, QTextCursor::KeepAnchor);
        cursor.setCharFormat(piece.format);
    }
    document->setIndentWidth(document->indentWidth() * by);
    QFont font = document->defaultFont();
    // A font sized in pixels reports a point size of -1 and is left as it is.
    if (font.pointSizeF() > 0) {
        font.setPointSizeF(font.pointSizeF() * by);
        document->setDefaultFont(font);
    }
    cursor.endEditBlock();
}
} // namespace

DocumentScreen::DocumentScreen(Screens &screens, ScreenId id, Layout layout)
    : Screen(screens, id)
    , m_layout(std::move(layout)) {}

void DocumentScreen::build(ScreenWindow &window) {
    window.setWindowTitle(m_layout.caption);
    window.setBorder(ScreenWindow::Border::Sizable);
    window.setClientTwips(m_layout.clientTwips.width(), m_layout.clientTwips.height());
    // Placed, not laid out: resizing the window leaves the box as it is.
    auto *box = new QTextEdit(window.client());
    box->setObjectName(m_layout.boxName);
    box->setReadOnly(true);
    box->setDocument(m_layout.makeDocument(box));
    twips::place(box, 0, 0, m_layout.boxTwips.width(), m_layout.boxTwips.height());
    // The document is made at the layout's own size.
    if (const double factor = twips::scaleOf(box); factor != 1.0)
        scaleDocument(box->document(), factor);
    // With box as the context, the connection ends when the box is destroyed.
    QObject::connect(&window, &ScreenWindow::rescaled, box,
                     [box](double by) { scaleDocument(box->document(), by); });
}
