/*
 * Dialog in which a teacher picks a level folder and a picture count, then prints a worksheet. The
 * constructor fills two combo boxes, each item carrying its folder or count as data, and the
 * form's button calls onPrintClicked. That handler draws the pictures first and warns and stops
 * when too few were found. It then asks for a printer and closes the dialog only after printing
 * succeeded.
 */
#include "worksheetdialog.h"

#include "app/services.h"
#include "formdialog.h"
#include "savetargets.h"
#include "worksheet.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPageSize>
#include <QPrinter>

WorksheetDialog::WorksheetDialog(QWidget *parent, const PictureLibrary &library, Services &services)
    : QDialog(parent)
    , m_library(library)
    , m_services(services)
    , m_level(new QComboBox(this))
    , m_count(new QComboBox(this)) {
    QFormLayout *form = formdialog::setUp(
        *this, QStringLiteral("dlgarbeitsblatt"), QStringLiteral("Arbeitsblatt drucken"),
        QStringLiteral("Drucken …"), [this] { onPrintClicked(); });
    m_level->setObjectName(QStringLiteral("cbostufe"));
    // Only save targets with a language are offered. The item text is the place, and the item data
    // is the folder later passed to draw.
    for (const SaveTarget &target : savetargets::all()) {
        if (target.language)
            m_level->addItem(QString::fromUtf8(target.place), target.folder);
    }
    m_count->setObjectName(QStringLiteral("cboanzahl"));
    // Each item's data is the count that onPrintClicked reads back.
    for (const int n : worksheet::counts)
        m_count->addItem(QStringLiteral("%1 Bilder").arg(n), n);
    form->addRow(QStringLiteral("Ordner:"), m_level);
    form->addRow(QStringLiteral("Anzahl:"), m_count);
}

void WorksheetDialog::onPrintClicked() {
    const int count = m_count->currentData().toInt();
    const Worksheet sheet = worksheet::draw(m_library, m_level->currentData().toString(),
                                            m_level->currentText(), count, *m_services.random);
    Dialogs &dialogs = *m_services.dialogs;
    // draw returns fewer items only when the folder lacks enough playable, readable pictures. The
    // dialog stays open so another folder can be chosen.
    if (sheet.items.size() < count) {
        dialogs.message(QStringLiteral("Im Ordner %1 gibt es nur %2 spielbare Bilder, für das "
                                       "Arbeitsblatt werden %3 gebraucht.")
                            .arg(m_level->currentText())
                            .arg(sheet.items.size())
                            .arg(count),
                        appTitle, Dialogs::Icon::Warning);
        return;
    }
    // Printing is always high resolution on A4, and the document is named after the chosen folder.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(QStringLiteral("Arbeitsblatt %1").arg(m_level->currentText()));
    // A cancelled printer choice returns quietly, with the dialog still open.
    if (!dialogs.choosePrinter(printer))
        return;
    // Either a false from print or an error state on the printer counts as a failure; the dialog
    // then stays open for another try.
    if (!worksheet::print(printer, sheet) || printer.printerState() == QPrinter::Error) {
        dialogs.message(QStringLiteral("Das Arbeitsblatt konnte nicht gedruckt werden. Bitte "
                                       "prüfen Sie den Drucker oder wählen Sie einen anderen "
                                       "Speicherort für die PDF-Datei."),
                        appTitle, Dialogs::Icon::Warning);
        return;
    }
    // The dialog is accepted only after a successful print.
    accept();
}
