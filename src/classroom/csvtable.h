#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Tables as German spreadsheet programs open them without asking: UTF-8 with
// a byte-order mark, ";" between fields, a field quoted where it holds a
// ";", a quote or a line break. A text that a spreadsheet would run as a
// formula (beginning with "=", "+", "-", "@", a tab or a carriage return)
// gets an apostrophe in front; plain numbers stay numbers.
namespace csvtable {

// A table encoded row by row, for tables too large to be held as a list
// of rows as well.
class Encoder {
public:
    Encoder();
    void append(const QStringList &row);
    const QByteArray &bytes() const { return m_bytes; }

private:
    QString m_row;
    QByteArray m_bytes;
};

// Written whole or not at all, never through a link; the reason when it
// was not.
QString write(const QString &path, const QList<QStringList> &rows);
QString write(const QString &path, const Encoder &table);

} // namespace csvtable
