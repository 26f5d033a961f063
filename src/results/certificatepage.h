#pragma once

#include "certificatelayout.h"

#include "printing/printdocument.h"

#include <QRectF>
#include <QString>

class QFont;
class QPainter;

// The certificate as it goes onto paper, drawn from the layout the screen is
// built from: what lies inside the frame, texts as text and pictures decoded
// for their printed size, scaled to fill the printable area and centred.
class CertificatePage {
public:
    CertificatePage(const CertificateSpec &spec, QString name, QString total);

    // The framed certificate area, in twips.
    QRectF area() const;
    void paint(QPainter &painter, const QRectF &printable) const;
    // One page named "Urkunde – <Name>".
    PrintDocument document() const;

private:
    QString textOf(const ControlSpec &label) const;
    void paintLabel(QPainter &painter, const ControlSpec &label) const;

    const CertificateSpec &m_spec;
    QString m_name;
    QString m_total;
};

// `font` made smaller, if need be, until `text` laid out with `flags` fits
// `box`; the same units as the font's pixel size.
QFont fitText(QFont font, const QRectF &box, const QString &text, int flags);
