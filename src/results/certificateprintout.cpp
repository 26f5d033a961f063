/*
 * Sends a certificate to the printer in Services. When there is no printer or printing fails, it
 * asks whether to save a PDF instead; it then suggests a file name made from the child's name and
 * the clock's date in the documents folder and reports how the save went. deliver returns the
 * printer's result whatever happened with the PDF.
 */
#include "certificateprintout.h"

#include "printing/pdfexport.h"

#include "app/services.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

CertificatePrintout::CertificatePrintout(Services &services)
    : m_services(services) {}

Printer::Result CertificatePrintout::deliver(const PrintDocument &document,
                                             const QString &childName) {
    // With no printer service at all, the result is the same as NoPrinter, so the PDF is offered.
    const Printer::Result result = m_services.printer
                                       ? m_services.printer->print(document)
                                       : Printer::Result{Printer::Outcome::NoPrinter, {}};
    switch (result.outcome) {
    case Printer::Outcome::Printed:
        break;
    case Printer::Outcome::NoPrinter:
        offerPdf(QStringLiteral("Es ist kein Drucker eingerichtet, deshalb kann die Urkunde "
                                "nicht gedruckt werden."),
                 document, childName);
        break;
    case Printer::Outcome::Failed:
        offerPdf(QStringLiteral("Die Urkunde konnte nicht gedruckt werden. Bitte prüfe, ob der "
                                "Drucker eingeschaltet ist und Papier hat."),
                 document, childName);
        break;
    }
    return result;
}

void CertificatePrintout::offerPdf(const QString &reason, const PrintDocument &document,
                                   const QString &childName) {
    Dialogs &dialogs = *m_services.dialogs;
    const QString offer = QStringLiteral("Möchtest du die Urkunde als PDF-Datei speichern? "
                                         "Dann kann sie später ausgedruckt werden.");
    // Declining the question saves nothing.
    if (!dialogs.question(reason + QStringLiteral("\n\n") + offer))
        return;

    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // When the documents folder does not exist, the suggestion starts in the home folder.
    if (!QDir(documents).exists())
        documents = QDir::homePath();
    // The date in the suggested name comes from the services clock.
    const QDate today = QDateTime::fromMSecsSinceEpoch(m_services.clock->wallMs()).date();
    QString path =
        dialogs.saveFileName(QStringLiteral("Urkunde als PDF-Datei speichern"),
                             QDir(documents).filePath(certificateFileName(childName, today)),
                             QStringLiteral("PDF-Dateien (*.pdf)"));
    // An empty path means the save dialog was cancelled.
    if (path.isEmpty())
        return;
    // The check ignores case, so "x.PDF" is kept as it is, but "x.txt" becomes "x.txt.pdf".
    if (QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0)
        path += QStringLiteral(".pdf");

    // An empty problem text counts as success; any other text is shown in the warning, and the
    // user is asked to choose another place.
    if (const QString problem = saveAsPdf(path, document); problem.isEmpty()) {
        dialogs.message(QStringLiteral("Die Urkunde wurde als PDF-Datei gespeichert:\n%1")
                            .arg(QDir::toNativeSeparators(path)),
                        appTitle, Dialogs::Icon::Information);
    } else {
        dialogs.message(
            QStringLiteral("Die PDF-Datei konnte nicht gespeichert werden:\n%1\n(%2)\n\n"
                           "Bitte wähle einen anderen Ort.")
                .arg(QDir::toNativeSeparators(path), problem),
            appTitle, Dialogs::Icon::Warning);
    }
}

// Removes path separators, the other listed characters and control characters, then collapses the
// whitespace. "Tom: K." gives "Urkunde Tom K. <dd.MM.yyyy>.pdf". A name made only of removed
// characters is left out, which gives "Urkunde <dd.MM.yyyy>.pdf".
QString certificateFileName(const QString &childName, const QDate &date) {
    static const QRegularExpression unfit(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]"));
    QStringList parts{QStringLiteral("Urkunde")};
    const QString name = QString(childName).remove(unfit).simplified();
    if (!name.isEmpty())
        parts << name;
    parts << date.toString(QStringLiteral("dd.MM.yyyy"));
    return parts.join(QLatin1Char(' ')) + QStringLiteral(".pdf");
}
