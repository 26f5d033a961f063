#pragma once

#include "classroom/classoverview.h"

#include <QDialog>

#include <memory>

struct Services;

// One child's page: right at the first try per week, every word met with
// its box, and the last ten sessions.
class ChildPageWindow : public QDialog {
public:
    ChildPageWindow(QWidget *parent, Services &services,
                    std::shared_ptr<const ClassOverview> overview, const QString &className,
                    const QString &childId);

private:
    void onSaveClicked();
    void onPrintClicked();

    Services &m_services;
    const QString m_className;
    const ChildPage m_page;
};

