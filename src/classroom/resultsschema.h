#pragma once

#include <QString>
#include <QStringList>

#include <vector>

struct sqlite3;

// The tables of every results database version this program knows, by
// `user_version`. A later version adds a row; copies of the older ones stay
// readable. A copy is read only when it holds exactly the tables and
// columns of a known version: a view, a trigger or a table more could run
// anything while it is read.
namespace resultsschema {
// The version this program writes.
constexpr int current = 2;

// The statements that make the tables of `current`.
const std::vector<const char *> &statements();

// The statements that bring a database written as `version` (0: a new
// one) to `current`: the tables it lacks, and what they hold of the rows
// it has.
std::vector<const char *> upgrade(int version);

// Since version 2 a database names the classes and children it holds, so
// that a read for one class passes over a copy that never saw it.
constexpr int firstWithHoldings = 2;

// What a database holds, one line an object or column, sorted; or why it
// could not be looked at.
struct Layout {
    QStringList lines;
    QString error;
};
Layout layoutOf(sqlite3 *db);

// The known version a database of `version` with `layout` is read as; 0
// when none. A newer program's copy is read while its tables are the same
// as those of a version known here.
int readableAs(int version, const QStringList &layout);

// How `layout` differs from that of `version` (or of `current` where
// `version` is unknown), in a few words for the log.
QString differences(int version, const QStringList &layout);
} // namespace resultsschema
