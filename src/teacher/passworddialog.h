#pragma once

#include <QDialog>

class Dialogs;
class QLineEdit;
class QSettings;

// "Passwort ändern …": the old password and the new one twice. It stays
// open, with a message saying why, until the change succeeds or the teacher
// cancels.
class PasswordDialog : public QDialog {
public:
    PasswordDialog(QWidget *parent, QSettings &settings, Dialogs &dialogs);

private:
    void onOkClicked();

    QSettings &m_settings;
    Dialogs &m_dialogs;
    QLineEdit *m_old;
    QLineEdit *m_new;
    QLineEdit *m_repeated;
};
