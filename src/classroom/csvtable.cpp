#include "csvtable.h"

#include "sharedfiles/filemodes.h"
#include "sharedfiles/linksafefile.h"

namespace csvtable {

namespace {
QString field(const QString &text) {
    static const QString special = QStringLiteral(";\"\r\n");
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
