#pragma once

#include "pagerenderer.h"

#include <QString>

// What goes to a printer or a PDF file: its name in the print queue (and the
// PDF's title) and its pages, each drawn into the printable area.
struct PrintDocument {
    QString title;
    int pageCount = 1;
    pagerenderer::PagePainter paintPage;
};
