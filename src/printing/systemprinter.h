#pragma once

#include "printer.h"

// The system's default printer, used without a dialog.
class SystemPrinter : public Printer {
public:
    Result print(const PrintDocument &document) override;
};
