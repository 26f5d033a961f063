#pragma once

#include "printdocument.h"

#include <QString>

// Prints a document without asking anything, on the default printer.
class Printer {
public:
    enum class Outcome { Printed, NoPrinter, Failed };
    struct Result {
        Outcome outcome;
        // The printer that took the job, as its users know it.
        QString printerName;
    };

    virtual ~Printer() = default;
    virtual Result print(const PrintDocument &document) = 0;
};
