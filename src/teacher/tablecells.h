#pragma once

#include <QList>
#include <QStringList>
#include <QVariant>

class QTableWidget;

// Tables as the overview computes them (a heading row, then text cells)
// shown in a QTableWidget that sorts by column the way a teacher expects.
namespace tablecells {

// What a cell sorts by: numbers as numbers, "TT.MM.JJJJ" dates as dates,
// "h:mm:ss" times as seconds; anything else, empty cells included, as text
// before all of these.
struct SortKey {
    bool isNumber = false;
    double number = 0;
    QString text;
};
SortKey sortKey(const QString &cell);
bool lessThan(const SortKey &a, const SortKey &b);

// Replaces the table's headings and cells; `rowData` (if given) is kept on
// each row's first cell under Qt::UserRole, so that a row is found again
// after sorting.
void fill(QTableWidget &widget, const QList<QStringList> &table, const QVariantList &rowData = {});

// A read-only, sortable table named `name`.
QTableWidget *make(QWidget *parent, const QString &name);

} // namespace tablecells
