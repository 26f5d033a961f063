/*
 * Fills a QTableWidget from text rows whose first row holds the headings, giving every cell a
 * SortedItem, so that clicking a header sorts by sortKey rather than by plain text. sortKey reads
 * each cell as an integer, date, time or text, and lessThan puts text before the numeric kinds.
 */
#include "tablecells.h"

#include <QDate>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTime>

namespace tablecells {

namespace {
class SortedItem : public QTableWidgetItem {
public:
    SortedItem(const QString &text, SortKey key)
        : QTableWidgetItem(text)
        , m_key(std::move(key)) {}
    bool operator<(const QTableWidgetItem &other) const override {
        // fill creates every cell as a SortedItem, which this cast relies on.
        return lessThan(m_key, static_cast<const SortedItem &>(other).m_key);
    }

private:
    SortKey m_key;
};
} // namespace

SortKey sortKey(const QString &cell) {
    bool ok = false;
    const int whole = cell.toInt(&ok);
    if (ok)
        return {true, double(whole), {}};
    // Dates become Julian day numbers, so they compare by day across months and years rather than
    // by their day-first text.
    const QDate date = QDate::fromString(cell, QStringLiteral("dd.MM.yyyy"));
    if (date.isValid())
        return {true, double(date.toJulianDay()), {}};
    static const QRegularExpression clock(QStringLiteral("^(\\d+):(\\d\\d):(\\d\\d)$"));
    if (const QRegularExpressionMatch m = clock.match(cell); m.hasMatch())
        return {true,
                m.captured(1).toDouble() * 3600 + m.captured(2).toInt() * 60 +
                    m.captured(3).toInt(),
                {}};
    return {false, 0, cell};
}

bool lessThan(const SortKey &a, const SortKey &b) {
    // Text sorts before numbers, so in a mixed column the empty and textual cells come first.
    if (a.isNumber != b.isNumber)
        return !a.isNumber;
    if (a.isNumber)
        return a.number < b.number;
    return a.text.localeAwareCompare(b.text) < 0;
}

void fill(QTableWidget &widget, const QList<QStringList> &table, const QVariantList &rowData) {
    // Sorting while filling would move rows under the loop.
    const bool sorting = widget.isSortingEnabled();
    widget.setSortingEnabled(false);
    widget.clear();
    const QStringList headings = table.value(0);
    widget.setColumnCount(int(headings.size()));
    widget.setHorizontalHeaderLabels(headings);
    // Table row r goes to widget row r - 1, because the first table row holds the headings.
    widget.setRowCount(int(table.size()) - 1);
    for (int r = 1; r < table.size(); ++r) {
        for (int c = 0; c < table[r].size(); ++c) {
            auto *item = new SortedItem(table[r][c], sortKey(table[r][c]));
            // rowData is matched to rows by their position before sorting; rows beyond its length
            // carry no data.
            if (c == 0 && r - 1 < rowData.size())
                item->setData(Qt::UserRole, rowData[r - 1]);
            widget.setItem(r - 1, c, item);
        }
    }
    widget.resizeColumnsToContents();
    widget.setSortingEnabled(sorting);
}

QTableWidget *make(QWidget *parent, const QString &name) {
    auto *widget = new QTableWidget(parent);
    widget->setObjectName(name);
    widget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    widget->setSelectionBehavior(QAbstractItemView::SelectRows);
    widget->setSelectionMode(QAbstractItemView::SingleSelection);
    widget->verticalHeader()->hide();
    widget->horizontalHeader()->setStretchLastSection(true);
    widget->setSortingEnabled(true);
    return widget;
}

} // namespace tablecells
