#pragma once

#include <QString>

// Lets SQLite read a database through a descriptor this program opened and
// checked, page by page as a query needs it, never through a name that
// could meanwhile lead to another file. Read-only; no locks, no journal:
// for copies that nobody changes in place.
namespace descriptorvfs {

// The URI that opens the file of `descriptor`; the descriptor must stay
// open until the connection is open (SQLite keeps a duplicate of its own).
QString uri(int descriptor);

} // namespace descriptorvfs
