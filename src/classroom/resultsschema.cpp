#include "resultsschema.h"

#include <QSet>

#include <sqlite3.h>

#include <map>

namespace resultsschema {
namespace {
constexpr int maxObjects = 100;

struct KnownSchema {
    int version;
    std::vector<const char *> statements;
};

constexpr const char *infoTable =
    "CREATE TABLE IF NOT EXISTS info(key TEXT PRIMARY KEY, value TEXT NOT NULL)";
constexpr const char *answersTable =
    "CREATE TABLE IF NOT EXISTS answers(id INTEGER PRIMARY KEY, child TEXT NOT NULL, "
    "class TEXT NOT NULL, at INTEGER NOT NULL, language TEXT NOT NULL, kind INTEGER NOT "
    "NULL, level INTEGER NOT NULL, word TEXT NOT NULL, placed TEXT NOT NULL, "
    "right INTEGER NOT NULL, seconds INTEGER NOT NULL, hint INTEGER NOT NULL, "
    "gave_up INTEGER NOT NULL)";
constexpr const char *levelEndsTable =
    "CREATE TABLE IF NOT EXISTS level_ends(id INTEGER PRIMARY KEY, child TEXT NOT NULL, "
    "class TEXT NOT NULL, at INTEGER NOT NULL, language TEXT NOT NULL, kind INTEGER NOT "
    "NULL, level INTEGER NOT NULL, complete INTEGER NOT NULL, seconds INTEGER NOT NULL, "
    "lives_left INTEGER NOT NULL)";

const std::vector<KnownSchema> &knownSchemas() {
    static const std::vector<KnownSchema> known{
        {1, {infoTable, answersTable, levelEndsTable}},
        {2,
         {infoTable, answersTable, levelEndsTable,
          // A school shares one folder: a class's or a child's rows are
          // found without reading every other class's.
          "CREATE INDEX IF NOT EXISTS answers_by_class ON answers(class, at)",
          "CREATE INDEX IF NOT EXISTS answers_by_child ON answers(child, at)",
          "CREATE INDEX IF NOT EXISTS level_ends_by_class ON level_ends(class, at)",
          "CREATE INDEX IF NOT EXISTS level_ends_by_child ON level_ends(child, at)",
          // Every class and child with a row here; a row deleted later may
          // leave its line, which only costs a look into the copy.
          "CREATE TABLE IF NOT EXISTS holdings(class TEXT NOT NULL, child TEXT NOT NULL, "
          "PRIMARY KEY(class, child))"}},
    };
    return known;
}

QString text(sqlite3_stmt *statement, int column) {
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, column)),
                             sqlite3_column_bytes(statement, column));
}

// The columns of one table as SQLite itself sees them, hidden and computed
// ones included.
QString addColumns(sqlite3 *db, const QString &table, QStringList &lines) {
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT name, type, \"notnull\", pk, hidden FROM pragma_table_xinfo(?)",
                           -1, &statement, nullptr) != SQLITE_OK)
        return QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_bind_text(statement, 1, table.toUtf8().constData(), -1, SQLITE_TRANSIENT);
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        QString line = QStringLiteral("Spalte %1.%2 %3")
                           .arg(table, text(statement, 0), text(statement, 1))
                           .trimmed();
        if (sqlite3_column_int(statement, 2))
            line += QStringLiteral(" NOT NULL");
        if (sqlite3_column_int(statement, 3))
            line += QStringLiteral(" PRIMARY KEY");
        if (sqlite3_column_int(statement, 4))
            line += QStringLiteral(" berechnet");
        lines << line;
    }
    sqlite3_finalize(statement);
    return step == SQLITE_DONE ? QString() : QString::fromUtf8(sqlite3_errmsg(db));
}

// The layout of each known version, made once in a database in memory.
const std::map<int, QStringList> &knownLayouts() {
    static const std::map<int, QStringList> layouts = [] {
        std::map<int, QStringList> made;
        for (const KnownSchema &schema : knownSchemas()) {
            sqlite3 *db = nullptr;
            sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr);
            for (const char *statement : schema.statements)
                sqlite3_exec(db, statement, nullptr, nullptr, nullptr);
            made[schema.version] = layoutOf(db).lines;
            sqlite3_close(db);
        }
        return made;
    }();
    return layouts;
}
} // namespace

const std::vector<const char *> &statements() {
    return knownSchemas().back().statements;
}

std::vector<const char *> upgrade(int version) {
    std::vector<const char *> steps = statements();
    if (version > 0 && version < firstWithHoldings)
        steps.push_back("INSERT OR IGNORE INTO holdings(class, child) SELECT class, child FROM "
                        "answers UNION SELECT class, child FROM level_ends");
    return steps;
}

Layout layoutOf(sqlite3 *db) {
    Layout layout;
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT type, name, tbl_name, sql FROM sqlite_master", -1,
                           &statement, nullptr) != SQLITE_OK) {
        layout.error = QString::fromUtf8(sqlite3_errmsg(db));
        return layout;
    }
    QStringList tables;
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        // No known version has this many objects: the rest need not be looked at.
        if (layout.lines.size() == maxObjects) {
            layout.lines << QStringLiteral("noch mehr");
            step = SQLITE_DONE;
            break;
        }
        const bool ownIndex = sqlite3_column_type(statement, 3) == SQLITE_NULL;
        const QString type = text(statement, 0);
        const QString name = text(statement, 1);
        const QString sql = text(statement, 3);
        if (type == QLatin1String("table") && sql.startsWith(QLatin1String("CREATE TABLE "))) {
            layout.lines << QStringLiteral("Tabelle %1").arg(name);
            tables << name;
        } else if (type == QLatin1String("index") && ownIndex) {
            // SQLite's own index of a key: made by the table, not by the file.
            layout.lines << QStringLiteral("Index %1 (%2)").arg(name, text(statement, 2));
        } else if (type == QLatin1String("index")) {
            // Its whole statement: an index of the same name over an
            // expression or part of the rows is another index.
            layout.lines << QStringLiteral("Index %1: %2").arg(name, sql);
        } else {
            // A view, a trigger, a virtual table, an index of a file's own.
            layout.lines << QStringLiteral("%1 %2").arg(type, name);
        }
    }
    sqlite3_finalize(statement);
    if (step != SQLITE_DONE) {
        layout.error = QString::fromUtf8(sqlite3_errmsg(db));
        return layout;
    }
    for (const QString &table : std::as_const(tables)) {
        layout.error = addColumns(db, table, layout.lines);
        if (!layout.error.isEmpty())
            return layout;
    }
    layout.lines.sort();
    return layout;
}

int readableAs(int version, const QStringList &layout) {
    const std::map<int, QStringList> &known = knownLayouts();
    if (const auto found = known.find(version); found != known.end())
        return found->second == layout ? version : 0;
    if (version > current) {
        for (const auto &[knownVersion, lines] : known) {
            if (lines == layout)
                return knownVersion;
        }
    }
    return 0;
}

QString differences(int version, const QStringList &layout) {
    const std::map<int, QStringList> &known = knownLayouts();
    const auto found = known.find(version);
    const QStringList &expected = found != known.end() ? found->second : known.at(current);
    // A few of each side tell what happened; the whole list would fill the log.
    constexpr int shown = 3;
    const QSet<QString> expectedLines(expected.begin(), expected.end());
    const QSet<QString> layoutLines(layout.begin(), layout.end());
    QStringList more, missing;
    for (const QString &line : layout) {
        if (!expectedLines.contains(line) && more.size() < shown)
            more << line;
    }
    for (const QString &line : expected) {
        if (!layoutLines.contains(line) && missing.size() < shown)
            missing << line;
    }
    QStringList parts;
    if (!more.isEmpty())
        parts << QStringLiteral("fremd: %1").arg(more.join(QStringLiteral(", ")));
    if (!missing.isEmpty())
        parts << QStringLiteral("fehlt: %1").arg(missing.join(QStringLiteral(", ")));
    return parts.join(QStringLiteral("; "));
}
} // namespace resultsschema
