#pragma once

#include "classroom/classlist.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
struct Services;

// "Klassenliste …": the teacher adds, renames and removes children and
// deletes results. Every change reads the list afresh, so that a change made
// on another computer meanwhile is kept, and is saved at once. Reading and
// saving run on a worker; meanwhile the buttons that change the list wait.
class ClassListDialog : public QDialog {
public:
    ClassListDialog(QWidget *parent, Services &services);

    // From the start of a read or save until its result is shown.
    bool isBusy() const { return m_busy; }

private:
    void onFirstRead(const ClassListReading &reading);
    void showList(const QString &className);
    void showChildren();
    // The chosen child, or null; its name for questions in `name`.
    const Child *chosenChild(QString *name = nullptr) const;
    // Applies `edit` to the list as it stands now and saves it, then says
    // what `done` returns; nothing is saved where the list cannot be
    // reached or is not believed.
    void change(const std::function<void(ClassList &)> &edit, const std::function<QString()> &done);
    void save(const ClassList &list, const QString &className,
              const std::function<QString()> &done);
    // Asks `question` about the chosen child (its name for %1), then applies
    // `edit` to it and says `done`.
    void changeChosenChild(const QString &question,
                           const std::function<void(ClassList &, const QString &id)> &edit,
                           const QString &done);
    // `work` on a worker, `done` with its result here unless the dialog is
    // gone by then; the buttons wait meanwhile.
    template <class Result>
    void inBackground(std::function<Result()> work, std::function<void(const Result &)> done);
    void setBusy(bool busy);

    void onAddClicked();
    void onRenameClicked();
    void onRemoveClicked();
    void onDeleteResultsClicked();
    void onDeleteAllClicked();

    Services &m_services;
    ClassList m_list;
    bool m_busy = false;
    QComboBox *m_classes;
    QListWidget *m_children;
    QLineEdit *m_name;
    QLabel *m_status;
    QList<QPushButton *> m_changeButtons;
};
