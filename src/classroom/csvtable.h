#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Tables as German spreadsheet programs open them without asking: UTF-8 with
// a byte-order mark, ";" between fields, a field quoted where it holds a
// ";", a quote or a line break. A text that a spreadsheet would run as a
// formula (beginning with "=", "+", "-", "@", a tab or a carriage return)
// gets an apostrophe in front; plain numbers stay numbers.
namespace csvtable {

// Written whole or not at all, never through a link; the reason when it
// was not.
QString write(const QString &path, const QList<QStringList> &rows);

} // namespace csvtable
