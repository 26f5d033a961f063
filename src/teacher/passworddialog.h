#pragma once

#include "passwordplace.h"

#include <QDialog>

class Dialogs;
class QLineEdit;

// "Passwort ändern": the old password and the new one twice. It stays
// open, with a message saying why, until the change succeeds or the teacher
// cancels. The new record goes beside the library, for every account that
// uses it.
class PasswordDialog : public QDialog {
public:
    enum class Purpose { Change, ReplaceDefault };
    PasswordDialog(QWidget *parent, PasswordPlace place, Dialogs &dialogs, Purpose purpose);

private:
    void onOkClicked();
    void onChecked(const QString &newRecord, const QString &problem);

    PasswordPlace m_place;
    Dialogs &m_dialogs;
    QLineEdit *m_old;
    QLineEdit *m_new;
    QLineEdit *m_repeated;
};
