#include "passworddialog.h"

#include "app/services.h"
#include "formdialog.h"
#include "teacheraccount.h"

#include <QFormLayout>
#include <QLineEdit>

namespace {
QLineEdit *passwordBox(QWidget *parent, const QString &name) {
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setEchoMode(QLineEdit::Password);
    return box;
}
} // namespace

PasswordDialog::PasswordDialog(QWidget *parent, QSettings &settings, Dialogs &dialogs)
    : QDialog(parent)
    , m_settings(settings)
    , m_dialogs(dialogs)
    , m_old(passwordBox(this, QStringLiteral("txtaltespasswort")))
    , m_new(passwordBox(this, QStringLiteral("txtneuespasswort")))
    , m_repeated(passwordBox(this, QStringLiteral("txtwiederholung"))) {
    QFormLayout *form =
        formdialog::setUp(*this, QStringLiteral("dlgpasswort"), QStringLiteral("Passwort ändern"),
                          QStringLiteral("OK"), [this] { onOkClicked(); });
    form->addRow(QStringLiteral("Bisheriges Passwort:"), m_old);
    form->addRow(QStringLiteral("Neues Passwort:"), m_new);
    form->addRow(QStringLiteral("Neues Passwort wiederholen:"), m_repeated);
}

void PasswordDialog::onOkClicked() {
    const QString problem =
        teacheraccount::change(m_settings, m_old->text(), m_new->text(), m_repeated->text());
    if (!problem.isEmpty()) {
        m_dialogs.message(problem, appTitle, Dialogs::Icon::Warning);
        return;
    }
    m_dialogs.message(QStringLiteral("Das Passwort wurde geändert. Es gilt ab der nächsten "
                                     "Anmeldung."),
                      appTitle, Dialogs::Icon::Information);
    accept();
}
