/*
 * Defines the library's logging category, "tintenfunkel.library", for filtering warnings.
 */
#include "librarylog.h"

Q_LOGGING_CATEGORY(lcLibrary, "tintenfunkel.library")
