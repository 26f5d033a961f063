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

QString field(const QString &cell) {
    static const QString special = QStringLiteral(";\"\r\n");
    const QString text = defused(cell);
    const bool quoted =
        std::any_of(text.begin(), text.end(), [](QChar c) { return special.contains(c); });
    if (!quoted)
        return text;
    QString doubled = text;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

QByteArray encode(const QList<QStringList> &rows) {
    QString text;
    for (const QStringList &row : rows) {
        QStringList fields;
        for (const QString &f : row)
            fields << field(f);
        text += fields.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    }
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}
} // namespace

QString write(const QString &path, const QList<QStringList> &rows) {
    // Where the teacher chose, with the mode any new file of theirs gets.
    return writeLinkSafe(path, encode(rows), filemodes::ordinary());
}

} // namespace csvtable
