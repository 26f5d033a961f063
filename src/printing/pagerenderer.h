#pragma once

#include <QRectF>
#include <QSizeF>

#include <functional>

class QPagedPaintDevice;
class QPainter;

// Paints pages onto any paged device (a printer, a PDF file).
namespace pagerenderer {
// `content` scaled to fill `area` with its proportions kept, centred in it.
QRectF fitCentred(const QSizeF &content, const QRectF &area);

// Paints `pageCount` pages, each by `paintPage` into the printable area
// (device units). False when the device could not be painted on.
using PagePainter = std::function<void(QPainter &, const QRectF &page, int index)>;
bool renderPages(QPagedPaintDevice &device, int pageCount, const PagePainter &paintPage);
} // namespace pagerenderer
