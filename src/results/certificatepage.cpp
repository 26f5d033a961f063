/*
 * Paints a certificate onto a print page from the same control table the screen is built from.
 * area() takes the frame from the spec's line controls. paint() scales that area into the
 * printable rectangle and then draws labels, pictures and lines in twips, in table order, skipping
 * anything that lies outside the frame. document() wraps a copy of the page in a PrintDocument,
 * and fitText shrinks a font until a text fits its box.
 */
#include "certificatepage.h"

#include "app/art.h"
#include "app/look.h"
#include "app/twips.h"
#include "printing/pagerenderer.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {
// A point is 20 twips, so a 26.25 pt label gets a pixel size of 525 in the twips space the painter
// draws in.
constexpr int twipsPerPoint = 20;
} // namespace

CertificatePage::CertificatePage(const CertificateSpec &spec, QString name, QString total)
    : m_spec(spec)
    , m_name(std::move(name))
    , m_total(std::move(total)) {}

// The union of the extents of every line control. With the German corners this is (0, 0) to (6945,
// 7920), grown by half a line width on every side.
QRectF CertificatePage::area() const {
    QRectF frame;
    for (const ControlSpec &c : m_spec.controls) {
        if (c.kind == ControlSpec::Kind::Line)
            frame |= QRectF(c.rect.topLeft(), c.lineTo).normalized();
    }
    // The frame's line, a pixel wide on screen, lies wholly inside.
    const double halfLine = twips::perPixel / 2.0;
    return frame.adjusted(-halfLine, -halfLine, halfLine, halfLine);
}

// The name label and the total label show this page's values; every other label shows its table
// text.
QString CertificatePage::textOf(const ControlSpec &label) const {
    if (qstrcmp(label.name, m_spec.nameLabel) == 0)
        return m_name;
    if (qstrcmp(label.name, m_spec.totalLabel) == 0)
        return m_total;
    return QString::fromUtf8(label.text);
}

void CertificatePage::paintLabel(QPainter &painter, const ControlSpec &label) const {
    const QString text = textOf(label);
    const QRectF box(label.rect);
    const int flags = controls::textFlags(label);
    QFont font = label.family ? look::font(label.pointSize, true, QString::fromLatin1(label.family))
                              : look::font(label.pointSize);
    // The painter is scaled to twips, so the pixel size is given in twips.
    font.setPixelSize(qRound(label.pointSize * twipsPerPoint));
    painter.setFont(fitText(font, box, text, flags));
    painter.setPen(controls::ink(label));
    painter.drawText(box, flags, text);
}

void CertificatePage::paint(QPainter &painter, const QRectF &printable) const {
    const QRectF frame = area();
    const QRectF target = pagerenderer::fitCentred(frame.size(), printable);
    // One scale serves both axes and is taken from the widths.
    const double scale = target.width() / frame.width();
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(scale, scale);
    painter.translate(-frame.topLeft());
    // Drawn in twips from here on.
    for (const ControlSpec &c : m_spec.controls) {
        const QRectF rect(c.rect);
        // Controls that are not wholly inside the frame are skipped. The German buttons start at
        // 8040 and the print note at 8580, both below the frame's 7920, so neither is printed.
        // Lines are always drawn.
        if (c.kind != ControlSpec::Kind::Line && !frame.contains(rect))
            continue;
        switch (c.kind) {
        case ControlSpec::Kind::Label:
            paintLabel(painter, c);
            break;
        case ControlSpec::Kind::Image: {
            // The picture is decoded for its size on the device, which is its twips size times the
            // scale.
            const QSize printed = (rect.size() * scale).toSize();
            if (const Picture picture = art::byLayoutName(QString::fromUtf8(c.text), printed))
                painter.drawImage(rect, *picture);
            break;
        }
        case ControlSpec::Kind::Line: {
            QPen pen(Qt::black);
            // One screen pixel wide in twips; square caps let the four lines close at the corners.
            pen.setWidthF(twips::perPixel);
            pen.setCapStyle(Qt::SquareCap);
            painter.setPen(pen);
            painter.drawLine(c.rect.topLeft(), c.lineTo);
            break;
        }
        case ControlSpec::Kind::Button:
        case ControlSpec::Kind::TextBox:
            break;
        }
    }
    painter.restore();
}

PrintDocument CertificatePage::document() const {
    const QString title = QStringLiteral("Urkunde");
    PrintDocument document;
    document.title = m_name.isEmpty() ? title : title + QStringLiteral(" – ") + m_name;
    // The lambda holds a copy of the page. That copy refers to the spec, which is a static table
    // and so outlives the document.
    document.paintPage = [page = *this](QPainter &painter, const QRectF &printable, int) {
        page.paint(painter, printable);
    };
    return document;
}

// The loop stops as soon as the text fits, or at the smallest size. Starting from 525, the floor
// is 131 and the steps are 472, 424, 381 and so on, because each step is 9/10 with integer
// division.
QFont fitText(QFont font, const QRectF &box, const QString &text, int flags) {
    // A one-line text needs its width only; a wrapping one grows downwards.
    const bool wraps = flags & Qt::TextWordWrap;
    // Down to a quarter of the size in steps of a tenth; longer still, a
    // text runs over its box rather than shrink out of reading.
    const int smallest = qMax(1, font.pixelSize() / 4);
    while (font.pixelSize() > smallest) {
        // The text is laid out within the box's width; for a wrapping text the result grows in
        // height.
        const QRectF needed = QFontMetricsF(font).boundingRect(box, flags, text);
        if (needed.width() <= box.width() && (!wraps || needed.height() <= box.height()))
            break;
        font.setPixelSize(qMax(smallest, font.pixelSize() * 9 / 10));
    }
    return font;
}
