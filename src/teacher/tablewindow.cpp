/*
 * Shows one table in its own dialog, which deletes itself when closed, with a row of buttons to
 * save the table as CSV or print it. The constructor keeps the title, table and date, so the
 * button handlers, which run later, can hand them to the export helpers.
 */
#include "tablewindow.h"

#include "tablebuttons.h"
#include "tablecells.h"
#include "tableexport.h"
#include "tableprintout.h"

#include "app/look.h"

#include <QHBoxLayout>
#include <QTableWidget>
#include <QVBoxLayout>

TableWindow::TableWindow(QWidget *parent, Services &services, const QString &name,
                         const QString &title, QList<QStringList> table, QString date)
    : QDialog(parent)
    , m_services(services)
    , m_title(title)
    , m_table(std::move(table))
    , m_date(std::move(date)) {
    setObjectName(name);
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(look::font(10, false, look::calibri));
    resize(560, 420);
    QTableWidget *shown = tablecells::make(this, QStringLiteral("tbltabelle"));
    tablecells::fill(*shown, m_table);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(shown);
    outer->addLayout(tablebuttons::exportRow(
        *this,
        [this] { tableexport::saveAsCsv(m_services, m_title + QStringLiteral(".csv"), m_table); },
        [this] {
            // The printout has no week chart and one section with an empty caption, so each page
            // carries only the title, the date and this table.
            tableexport::print(m_services, {m_title, m_date, {}, {{QString(), m_table}}});
        }));
}
