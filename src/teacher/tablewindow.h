#pragma once

#include <QDialog>

struct Services;

// A table of its own, e.g. the class's hard words: to look at, save and
// print.
class TableWindow : public QDialog {
public:
    TableWindow(QWidget *parent, Services &services, const QString &name, const QString &title,
                QList<QStringList> table, QString date);

private:
    Services &m_services;
    const QString m_title;
    const QList<QStringList> m_table;
    const QString m_date;
};
