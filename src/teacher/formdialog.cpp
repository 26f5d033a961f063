/*
 * Builds the shared frame of a small dialog: a form layout on top, an OK and an Abbrechen button
 * below, and hands the form back for the caller to fill. The dialog deletes itself once closed,
 * and Abbrechen rejects it.
 */
#include "formdialog.h"

#include "app/look.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace formdialog {

QFormLayout *setUp(QDialog &dialog, const QString &name, const QString &title,
                   const QString &okText, std::function<void()> onOk) {
    dialog.setObjectName(name);
    dialog.setWindowTitle(title);
    dialog.setAttribute(Qt::WA_DeleteOnClose);
    auto *outer = new QVBoxLayout(&dialog);
    auto *form = new QFormLayout;
    outer->addLayout(form);
    auto *buttons = new QDialogButtonBox(&dialog);
    QPushButton *ok = buttons->addButton(okText, QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOK"));
    QPushButton *cancel =
        buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdabbrechen"));
    for (QPushButton *b : {ok, cancel})
        look::styleButton(b);
    ok->setDefault(true);
    // OK is not tied to accept(): the dialog stays open unless onOk closes it, so onOk can keep it
    // open on bad input.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, std::move(onOk));
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    outer->addWidget(buttons);
    return form;
}

} // namespace formdialog
