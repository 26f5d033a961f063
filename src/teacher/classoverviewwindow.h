#pragma once

#include "overviewreading.h"

#include <QDialog>
#include <QFutureWatcher>
#include <QHash>
#include <QPointer>

class ChildPageWindow;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
struct Services;

// "Klasse → Übersicht …": one row per child of the chosen class. The window
// opens at once; the results are read on a worker thread and shown when
// they are there, and read again on "Aktualisieren".
class ClassOverviewWindow : public QDialog {
public:
    ClassOverviewWindow(QWidget *parent, Services &services);
    // Waits for a read in flight: the results it reads may go next.
    ~ClassOverviewWindow() override;

    // Starts a read unless one is running.
    void refresh();
    // From the start of a read until its results are shown.
    bool isReading() const;

protected:
    // The close box, "Schließen" and Escape all end here.
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void onReadDone();
    // Another class chosen: its rows are read by themselves.
    void onClassChosen();
    void onClosed();
    void showClass();
    // What the read says below the table: folders out of reach, a list not
    // believed or not whole, no class or no child.
    QStringList readingNotes(const OverviewReading::Class *chosen) const;
    void onSearchEdited();
    void onChildActivated(int row);
    void onHardWordsClicked();
    void onSaveClicked();
    void onPrintClicked();

    // The chosen class, or null while there is none.
    const OverviewReading::Class *chosenClass() const;
    QString today() const;

    Services &m_services;
    QFutureWatcher<OverviewReading> m_watcher;
    bool m_readingNow = false;
    // Closed during a read: deleted once the read is done, so that closing
    // never waits on a slow share.
    bool m_closedWhileReading = false;
    OverviewReading m_reading;
    // The rows shown, in the class's order; each table row keeps its index.
    QList<ChildRow> m_rows;
    QHash<QString, QPointer<ChildPageWindow>> m_pages;

    QLabel *m_classLabel;
    QComboBox *m_classes;
    QLineEdit *m_search;
    QTableWidget *m_table;
    QLabel *m_skipped;
    QLabel *m_note;
    QLabel *m_stand;
    QProgressBar *m_busy;
    QPushButton *m_refresh;
};
