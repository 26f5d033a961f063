/*
 * Builds a two-page printable worksheet from a picture folder. draw picks up to count pictures at
 * random from the folder's playable files, paintPage lays out one page, and print hands both pages
 * to the page renderer. Page 0 shows each picture above a row of empty boxes, one box per
 * character of its word. Page 1 uses the same layout with the characters filled in and the title
 * prefixed. Every size on a page derives from one unit, a hundredth of the page width, so the
 * layout follows the device resolution.
 */
#include "worksheet.h"

#include "app/look.h"
#include "library/picturelibrary.h"
#include "library/randomdraws.h"
#include "printing/pagerenderer.h"
#include "wordcheck.h"

#include <QPainter>

namespace worksheet {

namespace {
// Page index 0 is the exercise and index 1 the answers; paintPage treats only index 1 as the
// answers page.
constexpr int pageCount = 2;
// Pictures are printed a few centimetres wide; more pixels only make the
// file bigger.
const QSize pictureBound(400, 400);

// Up to six pictures use two columns, more use three: 6 gives 3 rows of 2, while 9 and 12 give 3
// and 4 rows of 3.
int columnsFor(int count) {
    return count <= 6 ? 2 : 3;
}

// Keeps the look's family and weight but sets the size in pixels, so text scales with the page
// unit. The height is truncated and held at 1 or more, so a very small box never gives a zero
// pixel size.
QFont fontOfHeight(double height, bool bold) {
    QFont f = look::font(10, bold);
    f.setPixelSize(qMax(1, int(height)));
    return f;
}
} // namespace

Worksheet draw(const PictureLibrary &library, const QString &folder, const QString &title,
               int count, RandomSource &random) {
    const QStringList candidates = library.playableFiles(folder);
    Worksheet sheet{title, {}};
    // The files are walked in a random order, so each is tried at most once. The loop stops once
    // count pictures are in, and a file that fails to load is skipped, so the sheet can end with
    // fewer items than count.
    for (const int pick : randomdraws::permutation(random, int(candidates.size()))) {
        if (sheet.items.size() == count)
            break;
        const QString &file = candidates[pick];
        if (Picture p = library.load(PictureLibrary::join(folder, file), pictureBound))
            sheet.items.append({PictureLibrary::wordOf(file), std::move(p)});
    }
    return sheet;
}

void paintPage(QPainter &painter, const QRectF &page, const Worksheet &sheet, int pageIndex) {
    // With a page 2000 units wide, unit is 20 and the pen is 5 units wide; the pen never gets
    // thinner than 1.
    const bool answers = pageIndex == 1;
    const double unit = page.width() / 100.0;
    // save and restore around the whole page leave the caller's pen, font and hints as they were.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, qMax(1.0, unit * 0.25)));

    QRectF titleRect(page.left(), page.top(), page.width(), unit * 8);
    painter.setFont(fontOfHeight(unit * 5, true));
    painter.drawText(titleRect, Qt::AlignHCenter | Qt::AlignTop,
                     answers ? QStringLiteral("Lösungen: %1").arg(sheet.title) : sheet.title);
    // The name line starts 12 units from the left, ends at 60 units and runs half a unit below the
    // text baseline at nameY.
    const double nameY = titleRect.bottom() + unit * 5;
    painter.setFont(fontOfHeight(unit * 3.2, false));
    painter.drawText(QPointF(page.left(), nameY), QStringLiteral("Name:"));
    painter.drawLine(QPointF(page.left() + unit * 12, nameY + unit * 0.5),
                     QPointF(page.left() + unit * 60, nameY + unit * 0.5));

    const int count = int(sheet.items.size());
    const int columns = columnsFor(count);
    // Ceiling division: 7, 8 or 9 items in 3 columns all give 3 rows. The minimum of one row keeps
    // cellH finite for an empty sheet.
    const int rows = qMax(1, (count + columns - 1) / columns);
    const QRectF grid(page.left(), nameY + unit * 5, page.width(),
                      page.bottom() - nameY - unit * 5);
    const double cellW = grid.width() / columns;
    const double cellH = grid.height() / rows;
    for (int i = 0; i < count; ++i) {
        const Worksheet::Item &item = sheet.items[i];
        const QRectF cell(grid.left() + (i % columns) * cellW, grid.top() + (i / columns) * cellH,
                          cellW, cellH);
        // There is one box per entry of wordcheck::characters, not per QString code unit.
        const QStringList letters = wordcheck::characters(item.word);
        // A box side is at most 6 units and shrinks so the row fits the cell less 2 units of
        // margin. A cell 33 units wide with 8 letters gives (33 - 2) / 8, about 3.9 units. qMax
        // keeps an empty word from dividing by zero.
        const double box = qMin(unit * 6, (cell.width() - unit * 2) / qMax(1, int(letters.size())));
        // The picture area leaves a 1-unit margin on each side, then a 1-unit gap, the box row and
        // 2 units below it, which is why box plus 4 units comes off the height.
        const QRectF pictureArea(cell.left() + unit, cell.top() + unit, cell.width() - unit * 2,
                                 cell.height() - box - unit * 4);
        // The picture is scaled to fit the area with its aspect ratio kept, then centred in it.
        const QSizeF shown =
            QSizeF(item.picture->size()).scaled(pictureArea.size(), Qt::KeepAspectRatio);
        painter.drawImage(
            QRectF(pictureArea.center() - QPointF(shown.width(), shown.height()) / 2, shown),
            *item.picture);
        // The row of boxes is centred horizontally in the cell.
        const double rowLeft = cell.center().x() - box * letters.size() / 2;
        const double rowTop = pictureArea.bottom() + unit;
        // Letters are 70 % of the box height.
        painter.setFont(fontOfHeight(box * 0.7, true));
        for (int k = 0; k < letters.size(); ++k) {
            const QRectF square(rowLeft + k * box, rowTop, box, box);
            painter.drawRect(square);
            // Only the answers page writes the letters; both pages draw the boxes.
            if (answers)
                painter.drawText(square, Qt::AlignCenter, letters[k]);
        }
    }
    painter.restore();
}

bool print(QPagedPaintDevice &device, const Worksheet &sheet) {
    // paintPage is called for each of the pageCount pages, and the renderer's result is returned.
    // The sheet is captured by reference, so the lambda is valid only during this call.
    return pagerenderer::renderPages(device, pageCount,
                                     [&sheet](QPainter &painter, const QRectF &page, int index) {
                                         paintPage(painter, page, sheet, index);
                                     });
}

} // namespace worksheet
