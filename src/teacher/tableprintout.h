#pragma once

#include "classroom/classoverview.h"

class QPagedPaintDevice;
class QPainter;
class QRectF;

// Tables of the overview on paper: each page headed by the title (the class,
// or the child and the class) and the date; a table that does not fit goes
// on over the next pages with its headings repeated.
struct TablePrintout {
    struct Section {
        QString caption;
        QList<QStringList> table;
    };
    QString title;
    QString date;
    // Drawn as a chart above the tables when there are any.
    QList<WeekPoint> weeks;
    QList<Section> sections;
    bool landscape = false;
};

namespace tableprintout {

// The body rows of one section on one page.
struct Slice {
    int section = 0;
    int firstRow = 0;
    int rows = 0;
};
// Which rows go on which page, for pages `heightPerWidth` times as high as wide.
QList<QList<Slice>> pages(const TablePrintout &printout, double heightPerWidth);

void paintPage(QPainter &painter, const QRectF &page, const TablePrintout &printout,
               const QList<Slice> &slices);

// All pages onto a printer or PDF file; false when it could not be painted.
bool print(QPagedPaintDevice &device, const TablePrintout &printout);

} // namespace tableprintout
