/*
 * A dialog that shows one child's page from a shared ClassOverview. It shows the name, summary
 * figures, a weekly chart of first-try answers, a word table and the last sessions, plus buttons
 * to save the words as CSV or to print. The page is fetched once, in the constructor. Both buttons
 * rebuild their tables from that page. Closing the dialog deletes it.
 */
#include "childpagewindow.h"

#include "app/look.h"
#include "app/services.h"
#include "tablebuttons.h"
#include "tablecells.h"
#include "tableexport.h"
#include "tableprintout.h"
#include "weekchart.h"

#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// A child with no answers gets a short line instead of figures; a missing first-try percentage
// shows as 0. Example: 40 answers, 75 and 12 give "40 Antworten, beim ersten Versuch richtig: 75
// %, gelernte Wörter: 12".
QString summary(const ChildRow &row) {
    if (row.answers == 0)
        return QStringLiteral("Noch nicht gespielt.");
    return QStringLiteral("%1 Antworten, beim ersten Versuch richtig: %2 %, gelernte Wörter: %3")
        .arg(row.answers)
        .arg(row.rightAtFirstTryPercent.value_or(0))
        .arg(row.wordsLearned);
}

QLabel *caption(QWidget *parent, const QString &text) {
    auto *label = new QLabel(text, parent);
    label->setFont(look::font(10));
    return label;
}
} // namespace

ChildPageWindow::ChildPageWindow(QWidget *parent, Services &services,
                                 std::shared_ptr<const ClassOverview> overview,
                                 const QString &className, const QString &childId)
    : QDialog(parent)
    , m_services(services)
    , m_className(className)
    , m_page(overview->childPage(childId)) {
    setObjectName(QStringLiteral("dlgkind"));
    setWindowTitle(QStringLiteral("%1 – Klasse %2").arg(m_page.row.label, className));
    // Closing the dialog frees it, with all the widgets it parents.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(look::font(10, false, look::calibri));
    resize(720, 680);

    auto *name = new QLabel(m_page.row.label, this);
    name->setObjectName(QStringLiteral("lblname"));
    name->setFont(look::font(14));
    auto *figures = new QLabel(summary(m_page.row), this);
    figures->setObjectName(QStringLiteral("lblzahlen"));
    auto *chart = new WeekChart(this);
    chart->setWeeks(m_page.weeks);
    QTableWidget *words = tablecells::make(this, QStringLiteral("tblwörter"));
    tablecells::fill(*words, wordTable(m_page));
    QTableWidget *sessions = tablecells::make(this, QStringLiteral("tblrunden"));
    // The newest first, as they come.
    sessions->setSortingEnabled(false);
    tablecells::fill(*sessions, sessionTable(m_page.sessions));

    auto *outer = new QVBoxLayout(this);
    outer->addWidget(name);
    outer->addWidget(figures);
    outer->addWidget(caption(this, QStringLiteral("Beim ersten Versuch richtig, je Woche")));
    outer->addWidget(chart);
    outer->addWidget(caption(this, QStringLiteral("Wörter")));
    // Stretch factors 2 and 1 give the word table twice the spare height of the sessions table.
    outer->addWidget(words, 2);
    outer->addWidget(caption(this, QStringLiteral("Die letzten zehn Runden")));
    outer->addWidget(sessions, 1);
    outer->addLayout(tablebuttons::exportRow(
        *this, [this] { onSaveClicked(); }, [this] { onPrintClicked(); }));
}

void ChildPageWindow::onSaveClicked() {
    // Saves the word table alone, under the child's label followed by " Wörter.csv".
    tableexport::saveAsCsv(m_services, QStringLiteral("%1 Wörter.csv").arg(m_page.row.label),
                           wordTable(m_page));
}

void ChildPageWindow::onPrintClicked() {
    TablePrintout printout;
    printout.title = QStringLiteral("%1, Klasse %2").arg(m_page.row.label, m_className);
    // Dated from the services clock's wall time in milliseconds.
    printout.date = dayText(m_services.clock->wallMs());
    printout.weeks = m_page.weeks;
    printout.sections = {
        {QStringLiteral("Wörter"), wordTable(m_page)},
        {QStringLiteral("Die letzten zehn Runden"), sessionTable(m_page.sessions)}};
    tableexport::print(m_services, printout);
}
