#include "csvtable.h"

#include "sharedfiles/filemodes.h"
#include "sharedfiles/linksafefile.h"

#include <QRegularExpression>

namespace csvtable {

namespace {
// A spreadsheet runs a cell that begins like a formula: a child's name or
// answer such as "=HYPERLINK(…)" gets an apostrophe in front, which the
// spreadsheet shows as text and hides. A plain number stays a number: it
// is never a formula, and escaped it would no longer add up.
QString defused(const QString &text) {
    static const QString formulaStart = QStringLiteral("=+-@\t\r");
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+([.,][0-9]+)?$"));
    if (text.isEmpty() || !formulaStart.contains(text.front()) || number.match(text).hasMatch())
        return text;
    return QLatin1Char('\'') + text;
}

bool needsQuotes(const QString &text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c == QLatin1Char(';') || c == QLatin1Char('"') || c == QLatin1Char('\r') ||
               c == QLatin1Char('\n');
    });
}

void appendField(QString &out, const QString &cell) {
    const QString text = defused(cell);
    if (!needsQuotes(text)) {
        out += text;
        return;
    }
    QString doubled = text;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    out += QLatin1Char('"') + doubled + QLatin1Char('"');
}

} // namespace

Encoder::Encoder()
    : m_bytes(QByteArrayLiteral("\xEF\xBB\xBF")) {}

void Encoder::append(const QStringList &row) {
    // One row's text at a time, its buffer kept: a school year is some
    // 300,000 rows.
    m_row.clear();
    for (qsizetype i = 0; i < row.size(); ++i) {
        if (i > 0)
            m_row += QLatin1Char(';');
        appendField(m_row, row[i]);
    }
    m_row += QLatin1String("\r\n");
    m_bytes += m_row.toUtf8();
}

QString write(const QString &path, const QList<QStringList> &rows) {
    Encoder table;
    for (const QStringList &row : rows)
        table.append(row);
    return write(path, table);
}

QString write(const QString &path, const Encoder &table) {
    // Where the teacher chose, with the mode any new file of theirs gets.
    return writeLinkSafe(path, table.bytes(), filemodes::ordinary());
}

} // namespace csvtable
