/*
 * Asks for the old password and the new one twice, and changes the teacher password on OK. The
 * click reads the record in effect from the PasswordPlace, runs teacheraccount::change through
 * runBusy and hands the result to onChecked, which stores the new record. Any problem in reading,
 * checking or storing is shown as a message, and the dialog stays open.
 */
#include "passworddialog.h"

#include "app/services.h"
#include "busywork.h"
#include "formdialog.h"
#include "teacheraccount.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
QLineEdit *passwordBox(QWidget *parent, const QString &name) {
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setEchoMode(QLineEdit::Password);
    return box;
}
} // namespace

PasswordDialog::PasswordDialog(QWidget *parent, PasswordPlace place, Dialogs &dialogs,
                               Purpose purpose)
    : QDialog(parent)
    , m_place(std::move(place))
    , m_dialogs(dialogs)
    , m_old(passwordBox(this, QStringLiteral("txtaltespasswort")))
    , m_new(passwordBox(this, QStringLiteral("txtneuespasswort")))
    , m_repeated(passwordBox(this, QStringLiteral("txtwiederholung"))) {
    QFormLayout *form =
        formdialog::setUp(*this, QStringLiteral("dlgpasswort"), QStringLiteral("Passwort ändern"),
                          QStringLiteral("OK"), [this] { onOkClicked(); });
    // Only a login with the default password adds the label explaining why the dialog appears.
    if (purpose == Purpose::ReplaceDefault) {
        auto *why = new QLabel(QStringLiteral("Sie haben sich mit dem Startpasswort angemeldet. "
                                              "Bitte jetzt ein eigenes Passwort festlegen; erst "
                                              "dann öffnet sich die Bilderverwaltung."),
                               this);
        why->setObjectName(QStringLiteral("lblstartpasswort"));
        why->setWordWrap(true);
        form->addRow(why);
    }
    form->addRow(QStringLiteral("Bisheriges Passwort:"), m_old);
    form->addRow(QStringLiteral("Neues Passwort:"), m_new);
    form->addRow(QStringLiteral("Neues Passwort wiederholen:"), m_repeated);
    m_old->setFocus();
}

void PasswordDialog::onOkClicked() {
    const PasswordPlace::Record record = m_place.current();
    // A damaged file or preset stops the change before any password is compared, with the reason
    // that reading the record gave.
    if (!record.problem.isEmpty()) {
        m_dialogs.message(record.problem, appTitle, Dialogs::Icon::Critical);
        return;
    }
    // The dialog stays disabled until onChecked enables it again, so OK cannot start a second
    // check while one runs.
    setEnabled(false);
    // The current record and the three texts are captured by value, so the work never reads the
    // line edits.
    runBusy<teacheraccount::Change>(
        this,
        [current = record.text, oldPassword = m_old->text(), newPassword = m_new->text(),
         repeated = m_repeated->text()] {
            return teacheraccount::change(current, oldPassword, newPassword, repeated);
        },
        [this](const teacheraccount::Change &change) { onChecked(change.record, change.problem); });
}

void PasswordDialog::onChecked(const QString &newRecord, const QString &problem) {
    setEnabled(true);
    // Storing is tried only after a successful check; either the check's problem or the store's
    // failure text becomes the single warning.
    const QString failed = problem.isEmpty() ? m_place.store(newRecord) : problem;
    if (!failed.isEmpty()) {
        m_dialogs.message(failed, appTitle, Dialogs::Icon::Warning);
        return;
    }
    m_dialogs.message(QStringLiteral("Das Passwort wurde geändert. Es gilt ab der nächsten "
                                     "Anmeldung, in jedem Benutzerkonto, das diese "
                                     "Bildersammlung benutzt."),
                      appTitle, Dialogs::Icon::Information);
    // The dialog is accepted only here, after a successful store, so every failure leaves it open.
    accept();
}
