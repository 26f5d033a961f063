#pragma once

#include <QLoggingCategory>

// Warnings an IT person needs (unreadable pictures, a library that could not
// be set up); they reach the journal through Qt's logging.
Q_DECLARE_LOGGING_CATEGORY(lcLibrary)
