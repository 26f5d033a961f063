#pragma once

#include "printing/printer.h"

#include <QDate>
#include <QString>

struct Services;

// Takes a certificate to paper: the default printer if there is one that
// works, otherwise, if the user wants, a PDF file to print later.
class CertificatePrintout {
public:
    explicit CertificatePrintout(Services &services);

    // The printer's answer; after anything but Printed the PDF was offered.
    Printer::Result deliver(const PrintDocument &document, const QString &childName);

private:
    void offerPdf(const QString &reason, const PrintDocument &document, const QString &childName);

    Services &m_services;
};

// "Urkunde <Name> <TT.MM.JJJJ>.pdf", with what a file name cannot hold (on
// this computer or a school's share) left out of the name.
QString certificateFileName(const QString &childName, const QDate &date);
