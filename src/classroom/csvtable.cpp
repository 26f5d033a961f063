#include "csvtable.h"

#include <QSaveFile>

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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    file.write(encode(rows));
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace csvtable
