#pragma once

#include <QMarginsF>
#include <QRectF>
#include <QSizeF>

#include <functional>

class QPagedPaintDevice;
class QPainter;

// Paints pages onto any paged device (a printer, a PDF file).
namespace pagerenderer {
// `content` scaled to fill `area` with its proportions kept, centred in it.
QRectF fitCentred(const QSizeF &content, const QRectF &area);

// Nothing is printed closer to the paper's edge than this, however close a
// printer could print: a page cut off at the edge is no use to a child.
constexpr double minimumMarginMm = 10;

// The margins a page is printed with, all in millimetres: those set, widened
// to what the printer cannot print on and to minimumMarginMm.
QMarginsF printedMargins(const QMarginsF &set, const QMarginsF &unprintable);

// Paints `pageCount` pages, each by `paintPage` into the printable area
// (device units) within printedMargins(). False when the device could not
// be painted on.
using PagePainter = std::function<void(QPainter &, const QRectF &page, int index)>;
bool renderPages(QPagedPaintDevice &device, int pageCount, const PagePainter &paintPage);
} // namespace pagerenderer
