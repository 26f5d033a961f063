#pragma once

#include "classroom/classlist.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
struct Services;

// "Klassenliste …": the teacher adds, renames and removes children and
// deletes results. Every change reads the list afresh, so that a change made
// on another computer meanwhile is kept, and is saved at once.
class ClassListDialog : public QDialog {
public:
    ClassListDialog(QWidget *parent, Services &services);

private:
    void showList(const QString &className);
    void showChildren();
    // The chosen child, or null; its name for questions in `name`.
    const Child *chosenChild(QString *name = nullptr) const;
    // Applies `edit` to the list as it stands now and saves it; false when
    // nothing was saved.
    bool change(const std::function<void(ClassList &)> &edit);
    // Asks `question` about the chosen child (its name for %1), then applies
    // `edit` to it and says `done`.
    void changeChosenChild(const QString &question,
                           const std::function<void(ClassList &, const QString &id)> &edit,
                           const QString &done);

    void onAddClicked();
    void onRenameClicked();
    void onRemoveClicked();
    void onDeleteResultsClicked();
    void onDeleteAllClicked();

    Services &m_services;
    ClassList m_list;
    QComboBox *m_classes;
    QListWidget *m_children;
    QLineEdit *m_name;
    QLabel *m_status;
};
