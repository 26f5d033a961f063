/*
 * Lays out and paints table printouts in units of one table row, whose height is a fixed share of
 * the page width. pages() splits each section's body rows over the pages, leaving room for the
 * page header, the week chart on the first page and each section's caption and headings. paintPage
 * draws one page from its slices, and print joins both to the device through pagerenderer. Both
 * must use the same row constants, or the painted pages would not match the layout.
 */
#include "tableprintout.h"

#include "app/look.h"
#include "printing/pagerenderer.h"
#include "tablecells.h"
#include "weekchart.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace tableprintout {

namespace {
// Heights in table rows.
constexpr double headerRows = 3;
constexpr double chartRows = 10;
constexpr double captionRows = 1.6;
// Headings wrap onto up to three lines.
constexpr double headingRows = 2.5;
constexpr double sectionGapRows = 0.8;

// A row's height in hundredths of the page's width: 5 to 6 mm, so that a
// class of 32 fits on one landscape page.
double rowFactor(const TablePrintout &printout) {
    // On landscape A4 a row is 1.8% of 297 mm, about 5.3 mm; on portrait it is 3% of 210 mm, 6.3
    // mm.
    return printout.landscape ? 1.8 : 3.0;
}

double chartHeight(const TablePrintout &printout) {
    return printout.weeks.isEmpty() ? 0 : chartRows + captionRows;
}

QFont fontOfHeight(double height, bool bold) {
    QFont f = look::font(10, bold, look::calibri);
    f.setPixelSize(std::max(1, int(height)));
    return f;
}

QList<double> columnWidths(const QFontMetricsF &metrics, const QList<QStringList> &table,
                           double total) {
    const QStringList headings = table.value(0);
    QList<double> widths(headings.size(), 0.0);
    const double padding = metrics.height();
    for (int c = 0; c < headings.size(); ++c) {
        // Headings wrap, so only their longest word sets a minimum width, while body cells ask for
        // their full text width.
        for (const QString &word : headings[c].split(QLatin1Char(' ')))
            widths[c] = std::max(widths[c], metrics.horizontalAdvance(word) + padding);
        for (int r = 1; r < table.size(); ++r)
            widths[c] = std::max(widths[c], metrics.horizontalAdvance(table[r].value(c)) + padding);
        // A long list of words is cut rather than crowding out the rest.
        widths[c] = std::min(widths[c], total * 0.35);
    }
    double sum = 0;
    for (const double w : widths)
        sum += w;
    for (double &w : widths)
        w *= sum > 0 ? total / sum : 0;
    return widths;
}

void paintRow(QPainter &painter, const QRectF &rowRect, const QList<double> &widths,
              const QStringList &cells, bool heading) {
    // The padding is a share of the rect's height: an eighth of a 2.5-row heading, a quarter of a
    // body row.
    const double pad = rowRect.height() / (heading ? 8 : 4);
    double x = rowRect.left();
    for (int c = 0; c < widths.size(); ++c) {
        const QRectF cell(x, rowRect.top(), widths[c], rowRect.height());
        if (heading)
            painter.fillRect(cell, QColor(230, 230, 230));
        painter.drawRect(cell);
        const QRectF inner = cell.adjusted(pad, 0, -pad, 0);
        const QString text = cells.value(c);
        if (heading) {
            painter.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text);
        } else {
            // Cells that sortKey reads as numbers, dates or times are aligned right; text that is
            // too long is cut off with an ellipsis.
            const Qt::Alignment side =
                tablecells::sortKey(text).isNumber ? Qt::AlignRight : Qt::AlignLeft;
            painter.drawText(
                inner, side | Qt::AlignVCenter,
                painter.fontMetrics().elidedText(text, Qt::ElideRight, int(inner.width())));
        }
        x += widths[c];
    }
}
} // namespace

QList<QList<Slice>> pages(const TablePrintout &printout, double heightPerWidth) {
    // Page height in rows: a portrait A4 ratio of about 1.414 gives 141.4 / 3.0, about 47 rows.
    const double rowsHigh = heightPerWidth * 100 / rowFactor(printout);
    QList<QList<Slice>> result;
    QList<Slice> page;
    // The first page starts below the header and the chart, if there is one; later pages start
    // below the header only.
    double y = headerRows + chartHeight(printout);
    for (int s = 0; s < printout.sections.size(); ++s) {
        const int bodyRows = int(printout.sections[s].table.size()) - 1;
        int row = 0;
        // The do-while gives even a section without body rows one slice, so its caption and
        // headings are printed.
        do {
            const double above = (row == 0 ? captionRows : 0) + headingRows;
            // A new page starts when the caption, headings and one body row no longer fit, but
            // never while the page is still empty, so no blank page is produced.
            if (y + above + (bodyRows > 0 ? 1 : 0) > rowsHigh && !page.isEmpty()) {
                result.append(page);
                page.clear();
                y = headerRows;
            }
            // At least one row is taken per slice so that the loop advances, even if that row
            // overflows the page.
            const int fit = std::max(1, int(rowsHigh - y - above));
            const int take = std::min(bodyRows - row, fit);
            page.append({s, row, take});
            y += above + take;
            row += take;
        } while (row < bodyRows);
        y += sectionGapRows;
    }
    // A printout without sections still gets one empty page, so its header is printed.
    if (!page.isEmpty() || result.isEmpty())
        result.append(page);
    return result;
}

void paintPage(QPainter &painter, const QRectF &page, const TablePrintout &printout,
               const QList<Slice> &slices) {
    const double row = page.width() / 100 * rowFactor(printout);
    painter.save();
    painter.setPen(QPen(Qt::black, std::max(1.0, row / 40)));

    painter.setFont(fontOfHeight(row * 0.9, true));
    // Title and date share the top 70% of the three header rows; the rule sits below them, and the
    // body starts at three rows.
    const QRectF header(page.left(), page.top(), page.width(), row * headerRows * 0.7);
    painter.drawText(header, Qt::AlignLeft | Qt::AlignVCenter, printout.title);
    painter.setFont(fontOfHeight(row * 0.6, false));
    painter.drawText(header, Qt::AlignRight | Qt::AlignVCenter, printout.date);
    painter.drawLine(QPointF(page.left(), header.bottom()), QPointF(page.right(), header.bottom()));
    double y = page.top() + row * headerRows;

    // Only the page that holds the start of the first section carries the week chart, matching the
    // space pages() reserved.
    const bool firstPage =
        !slices.isEmpty() && slices.first().section == 0 && slices.first().firstRow == 0;
    if (firstPage && !printout.weeks.isEmpty()) {
        painter.setFont(fontOfHeight(row * 0.65, true));
        painter.drawText(QRectF(page.left(), y, page.width(), row * captionRows),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("Beim ersten Versuch richtig, je Woche"));
        y += row * captionRows;
        weekchart::paint(painter, QRectF(page.left(), y, page.width() * 0.8, row * chartRows),
                         printout.weeks);
        y += row * chartRows;
    }

    const QFont body = fontOfHeight(row * 0.55, false);
    for (const Slice &slice : slices) {
        const TablePrintout::Section &section = printout.sections[slice.section];
        // A caption is drawn only where its section begins; a section continued on a later page
        // repeats just its heading row.
        if (slice.firstRow == 0) {
            painter.setFont(fontOfHeight(row * 0.65, true));
            painter.drawText(QRectF(page.left(), y, page.width(), row * captionRows),
                             Qt::AlignLeft | Qt::AlignVCenter, section.caption);
            y += row * captionRows;
        }
        painter.setFont(body);
        // The widths come from the whole section, not just the slice, so a section's columns line
        // up across pages.
        const QList<double> widths =
            columnWidths(QFontMetricsF(body, painter.device()), section.table, page.width());
        paintRow(painter, QRectF(page.left(), y, page.width(), row * headingRows), widths,
                 section.table.value(0), true);
        y += row * headingRows;
        for (int r = 0; r < slice.rows; ++r) {
            // slice.firstRow counts body rows, hence the + 1 that skips the heading row.
            paintRow(painter, QRectF(page.left(), y, page.width(), row), widths,
                     section.table.value(slice.firstRow + r + 1), false);
            y += row;
        }
        y += row * sectionGapRows;
    }
    painter.restore();
}

bool print(QPagedPaintDevice &device, const TablePrintout &printout) {
    const QList<QList<Slice>> laid =
        pages(printout, double(device.height()) / std::max(1, device.width()));
    return pagerenderer::renderPages(device, int(laid.size()),
                                     [&](QPainter &painter, const QRectF &page, int index) {
                                         paintPage(painter, page, printout, laid[index]);
                                     });
}

} // namespace tableprintout
