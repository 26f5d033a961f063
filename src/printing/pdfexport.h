#pragma once

#include "printdocument.h"

#include <QString>

// Writes a document as a printer would get it into a PDF file (A4, 15 mm
// margins); the file is replaced only once it is complete, and never
// through a link. Empty when written, otherwise why not.
QString saveAsPdf(const QString &path, const PrintDocument &document);
