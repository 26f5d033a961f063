#pragma once

#include <QImage>
#include <QRectF>
#include <QSizeF>

#include <functional>

class QPagedPaintDevice;
class QPainter;

// Paints pages onto any paged device (a printer, a PDF file): a captured
// screen image at its physical size, or pages drawn by a function.
namespace pagerenderer {
// Where the image goes, in device units from the top-left of the printable
// area; shrunk, keeping its proportions, only if the paper is too small.
QRectF targetRect(const QPagedPaintDevice &device, const QSizeF &sizeInches);
// False when the device could not be painted on.
bool render(QPagedPaintDevice &device, const QImage &image, const QSizeF &sizeInches);

// Paints `pageCount` pages, each by `paintPage` into the printable area
// (device units). False when the device could not be painted on.
using PagePainter = std::function<void(QPainter &, const QRectF &page, int index)>;
bool renderPages(QPagedPaintDevice &device, int pageCount, const PagePainter &paintPage);
} // namespace pagerenderer
