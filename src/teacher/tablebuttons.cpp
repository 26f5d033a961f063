/*
 * Builds styled push buttons for the teacher's table windows and the row of save, print and close
 * buttons under a table. Each button's click calls the given function.
 */
#include "tablebuttons.h"

#include "app/look.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace tablebuttons {

QPushButton *button(QWidget *parent, const char *name, const QString &text,
                    std::function<void()> onClick) {
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromUtf8(name));
    look::styleButton(b, 10);
    // Enter in a table opens a child's page; a dialog would otherwise press
    // its first button.
    b->setAutoDefault(false);
    // With the parent as context object, the connection ends when the parent is destroyed.
    QObject::connect(b, &QPushButton::clicked, parent, std::move(onClick));
    return b;
}

QHBoxLayout *exportRow(QDialog &dialog, std::function<void()> onSave,
                       std::function<void()> onPrint) {
    auto *row = new QHBoxLayout;
    row->addWidget(button(&dialog, "cmdspeichern", QStringLiteral("Als Tabelle speichern …"),
                          std::move(onSave)));
    row->addWidget(button(&dialog, "cmddrucken", QStringLiteral("Drucken …"), std::move(onPrint)));
    row->addStretch();
    // Close captures the dialog's address; the button is the dialog's child, so it cannot outlive
    // it.
    row->addWidget(button(&dialog, "cmdschließen", QStringLiteral("Schließen"),
                          [d = &dialog] { d->close(); }));
    return row;
}

} // namespace tablebuttons
