/*
 * Shows a table of the chosen class's children, read on a worker by readClassOverview and handed
 * back through m_watcher to onReadDone. Only one read runs at a time, guarded by m_readingNow; a
 * class chosen during a read is picked up in onReadDone, which then starts the read of that class.
 * Closing during a read only sets m_closedWhileReading, and the window deletes itself once the
 * read is done. Each table row keeps its index into m_rows in column 0's UserRole, which the
 * greying, the search and the child pages read back.
 */
#include "classoverviewwindow.h"

#include "app/look.h"
#include "app/services.h"
#include "childpagewindow.h"
#include "classroom/resultsreader.h"
#include "tablebuttons.h"
#include "tablecells.h"
#include "tableexport.h"
#include "tableprintout.h"
#include "tablewindow.h"
#include "workers/pools.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

ClassOverviewWindow::ClassOverviewWindow(QWidget *parent, Services &services)
    : QDialog(parent)
    , m_services(services)
    , m_classLabel(new QLabel(this))
    , m_classes(new QComboBox(this))
    , m_search(new QLineEdit(this))
    , m_table(tablecells::make(this, QStringLiteral("tblübersicht")))
    , m_skipped(new QLabel(this))
    , m_note(new QLabel(this))
    , m_stand(new QLabel(this))
    , m_busy(new QProgressBar(this)) {
    setObjectName(QStringLiteral("dlgübersicht"));
    setWindowTitle(QStringLiteral("Klassenübersicht"));
    setFont(look::font(10, false, look::calibri));
    resize(980, 560);

    m_classLabel->setObjectName(QStringLiteral("lblklasse"));
    m_classLabel->setFont(look::font(12));
    m_classes->setObjectName(QStringLiteral("cboKlasse"));
    // Hidden until a reading has more than one class.
    m_classes->hide();
    m_search->setObjectName(QStringLiteral("txtsuche"));
    m_search->setPlaceholderText(QStringLiteral("Name suchen"));
    m_search->setClearButtonEnabled(true);
    for (QLabel *line : {m_skipped, m_note}) {
        line->setWordWrap(true);
        line->hide();
    }
    m_skipped->setObjectName(QStringLiteral("lblübersprungen"));
    m_note->setObjectName(QStringLiteral("lblhinweis"));
    m_stand->setObjectName(QStringLiteral("lblstand"));
    m_busy->setObjectName(QStringLiteral("prglesen"));
    // Without a known end: it only says that the read is going on.
    m_busy->setRange(0, 0);
    m_busy->setMaximumWidth(160);
    m_busy->hide();
    // Disabled from the start of each read until onReadDone.
    m_refresh = tablebuttons::button(this, "cmdaktualisieren", QStringLiteral("Aktualisieren"),
                                     [this] { refresh(); });

    auto *top = new QHBoxLayout;
    top->addWidget(m_classLabel);
    top->addWidget(m_classes);
    top->addStretch();
    top->addWidget(m_search);
    auto *standRow = new QHBoxLayout;
    standRow->addWidget(m_stand);
    standRow->addWidget(m_busy);
    standRow->addStretch();
    standRow->addWidget(m_refresh);
    QHBoxLayout *buttons = tablebuttons::exportRow(
        *this, [this] { onSaveClicked(); }, [this] { onPrintClicked(); });
    buttons->insertWidget(0, tablebuttons::button(this, "cmdschwerewörter",
                                                  QStringLiteral("Schwere Wörter der Klasse"),
                                                  [this] { onHardWordsClicked(); }));
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addWidget(m_table);
    outer->addWidget(m_skipped);
    outer->addWidget(m_note);
    outer->addLayout(standRow);
    outer->addLayout(buttons);

    connect(m_classes, &QComboBox::currentIndexChanged, this, [this] { onClassChosen(); });
    connect(m_search, &QLineEdit::textChanged, this, [this] { onSearchEdited(); });
    connect(m_table, &QTableWidget::cellClicked, this, [this](int row) { onChildActivated(row); });
    connect(m_table, &QTableWidget::cellActivated, this,
            [this](int row) { onChildActivated(row); });
    // Connected before refresh below gives the watcher its first future.
    connect(&m_watcher, &QFutureWatcher<OverviewReading>::finished, this, [this] { onReadDone(); });
    // Run before refresh: on the empty reading it shows an empty table and may set the no-class
    // note, which refresh hides again at once.
    showClass();
    refresh();
}

ClassOverviewWindow::~ClassOverviewWindow() {
    m_watcher.waitForFinished();
}

void ClassOverviewWindow::closeEvent(QCloseEvent *event) {
    // Accepted so the window closes; deleting it is left to onClosed.
    event->accept();
    onClosed();
}

// Hides directly instead of QDialog::reject, then goes the same way as the close box.
void ClassOverviewWindow::reject() {
    hide();
    onClosed();
}

void ClassOverviewWindow::onClosed() {
    if (m_readingNow)
        m_closedWhileReading = true;
    else
        deleteLater();
}

bool ClassOverviewWindow::isReading() const {
    return m_readingNow;
}

void ClassOverviewWindow::refresh() {
    if (m_readingNow)
        return;
    // The results object itself goes to the worker by reference, which is why the destructor waits
    // for the read.
    m_readingNow = true;
    m_busy->show();
    m_refresh->setEnabled(false);
    // Only the busy bar until the rows are there: no line about a list not
    // read yet.
    m_note->hide();
    // One class at a time: a school's results folder holds every class.
    m_watcher.setFuture(QtConcurrent::run(pools::resultsReading(), readClassOverview,
                                          std::ref(*m_services.results), m_services.clock->wallMs(),
                                          m_classes->currentText()));
}

void ClassOverviewWindow::onReadDone() {
    // A class chosen while the last one was read.
    const QString wanted = m_classes->currentText();
    // Cleared before the chooser is set, so the setCurrentText below can start a new read through
    // onClassChosen.
    m_readingNow = false;
    if (m_closedWhileReading) {
        // The result of a read after closing is never shown.
        deleteLater();
        return;
    }
    m_reading = m_watcher.result();
    m_busy->hide();
    m_refresh->setEnabled(true);
    // The time the read started, as hours and minutes in local time.
    m_stand->setText(QStringLiteral("Stand: %1")
                         .arg(QDateTime::fromMSecsSinceEpoch(m_reading.startedMs)
                                  .toString(QStringLiteral("HH:mm"))));
    QStringList notCounted;
    if (!m_reading.skipped.isEmpty())
        notCounted << QStringLiteral("Nicht mitgezählt, weil nicht lesbar: %1")
                          .arg(m_reading.skipped.join(QStringLiteral("; ")));
    if (m_reading.impossibleDates > 0)
        notCounted << impossibleDatesNote(m_reading.impossibleDates);
    m_skipped->setText(notCounted.join(QLatin1Char('\n')));
    m_skipped->setVisible(!notCounted.isEmpty());

    // A pointer into the m_reading just taken, good until the next result replaces it.
    const OverviewReading::Class *shown = chosenClass();
    {
        const QSignalBlocker quiet(m_classes);
        m_classes->clear();
        m_classes->addItems(m_reading.classNames);
        // If the read class is not among the names, the first name is chosen; with no class read
        // the index is -1.
        m_classes->setCurrentIndex(shown ? std::max(0, m_classes->findText(shown->schoolClass.name))
                                         : -1);
        m_classes->setVisible(m_reading.classNames.size() > 1);
    }
    showClass();
    // Example: the read of 3a is running and the teacher picks 3b; here wanted is 3b, the chooser
    // was just set to 3a, and setting it to 3b starts the read of 3b.
    if (shown && !wanted.isEmpty() && wanted != shown->schoolClass.name &&
        m_reading.classNames.contains(wanted))
        m_classes->setCurrentText(wanted);
}

void ClassOverviewWindow::onClassChosen() {
    const OverviewReading::Class *shown = chosenClass();
    // During a read the choice waits for onReadDone; choosing the class already shown reads
    // nothing.
    if (!m_readingNow && (!shown || shown->schoolClass.name != m_classes->currentText()))
        refresh();
}

const OverviewReading::Class *ClassOverviewWindow::chosenClass() const {
    // The class read last, the one the chooser names once its read is done.
    return m_reading.classes.isEmpty() ? nullptr : &m_reading.classes.first();
}

void ClassOverviewWindow::showClass() {
    const OverviewReading::Class *chosen = chosenClass();
    m_rows = chosen ? chosen->overview->rows() : QList<ChildRow>();
    // With several classes the chooser shows the name.
    m_classLabel->setText(chosen && m_reading.classNames.size() == 1
                              ? QStringLiteral("Klasse %1").arg(chosen->schoolClass.name)
                              : QStringLiteral("Klasse:"));
    // Each row's index into m_rows goes to fill; the loops below read it back from column 0's
    // UserRole.
    QVariantList indexes;
    for (int i = 0; i < m_rows.size(); ++i)
        indexes.append(i);
    tablecells::fill(*m_table, classTable(m_rows), indexes);
    for (int r = 0; r < m_table->rowCount(); ++r) {
        // Rows of children whose lastPlayedMs is 0 are grey in every column.
        if (m_rows[m_table->item(r, 0)->data(Qt::UserRole).toInt()].lastPlayedMs == 0) {
            for (int c = 0; c < m_table->columnCount(); ++c)
                m_table->item(r, c)->setForeground(Qt::gray);
        }
    }

    const QStringList notes = isReading() ? QStringList() : readingNotes(chosen);
    m_note->setText(notes.join(QLatin1Char('\n')));
    m_note->setVisible(!notes.isEmpty());
    // Applies the search text to the new rows.
    onSearchEdited();
}

QStringList ClassOverviewWindow::readingNotes(const OverviewReading::Class *chosen) const {
    // At most one line about the results folder, at most one about the list (unreachable before
    // refused before problems) and at most one of no class or no child.
    QStringList notes;
    if (!m_reading.resultsUnreachable.isEmpty())
        notes << unreachableResultsLine(m_reading.resultsUnreachable);
    if (!m_reading.listUnreachable.isEmpty())
        notes << unreachableClassesLine(m_reading.listUnreachable);
    else if (!m_reading.listRefused.isEmpty())
        notes << m_reading.listRefused;
    else if (!m_reading.listProblems.isEmpty())
        notes << QStringLiteral("Die Klassenliste ist nicht ganz lesbar: %1")
                     .arg(m_reading.listProblems.join(QStringLiteral("; ")));
    // "No class" only of a list that was read.
    const bool listRead = m_reading.listUnreachable.isEmpty() && m_reading.listRefused.isEmpty();
    if (listRead && m_reading.classNames.isEmpty())
        notes << QStringLiteral("Es gibt noch keine Klasse. Kinder werden unter Klasse → "
                                "Klassenliste … eingetragen.");
    else if (chosen && m_rows.isEmpty())
        notes
            << QStringLiteral("In der Klasse %1 ist noch kein Kind.").arg(chosen->schoolClass.name);
    return notes;
}

void ClassOverviewWindow::onSearchEdited() {
    const QString wanted = m_search->text().trimmed();
    for (int r = 0; r < m_table->rowCount(); ++r) {
        const ChildRow &row = m_rows[m_table->item(r, 0)->data(Qt::UserRole).toInt()];
        // Case-insensitive part of the label; an empty search matches every row.
        m_table->setRowHidden(r, !row.label.contains(wanted, Qt::CaseInsensitive));
    }
}

void ClassOverviewWindow::onChildActivated(int row) {
    const OverviewReading::Class *chosen = chosenClass();
    const QTableWidgetItem *item = m_table->item(row, 0);
    if (!chosen || !item)
        return;
    const QString id = m_rows[item->data(Qt::UserRole).toInt()].child.id;
    // A click and an activation may both come for one click: one page a child.
    QPointer<ChildPageWindow> &page = m_pages[id];
    if (!page) {
        page =
            new ChildPageWindow(this, m_services, chosen->overview, chosen->schoolClass.name, id);
        page->show();
    }
    page->raise();
    page->activateWindow();
}

void ClassOverviewWindow::onHardWordsClicked() {
    const OverviewReading::Class *chosen = chosenClass();
    if (!chosen)
        return;
    const QString title =
        QStringLiteral("Schwere Wörter der Klasse %1").arg(chosen->schoolClass.name);
    (new TableWindow(this, m_services, QStringLiteral("dlgschwerewörter"), title,
                     hardWordTable(chosen->overview->hardWords()), today()))
        ->show();
}

QString ClassOverviewWindow::today() const {
    return dayText(m_services.clock->wallMs());
}

void ClassOverviewWindow::onSaveClicked() {
    const OverviewReading::Class *chosen = chosenClass();
    if (!chosen)
        return;
    // All of m_rows is saved, whatever the search hides.
    tableexport::saveAsCsv(m_services,
                           QStringLiteral("Klasse %1.csv").arg(chosen->schoolClass.name),
                           classTable(m_rows));
}

void ClassOverviewWindow::onPrintClicked() {
    const OverviewReading::Class *chosen = chosenClass();
    if (!chosen)
        return;
    TablePrintout printout;
    printout.title = QStringLiteral("Klasse %1").arg(chosen->schoolClass.name);
    printout.date = today();
    // The printout, like the saved file, holds every row, not just the ones the search shows.
    printout.sections.append({QStringLiteral("Übersicht"), classTable(m_rows)});
    // Ten columns need the paper's width.
    printout.landscape = true;
    tableexport::print(m_services, printout);
}
