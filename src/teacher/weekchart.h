#pragma once

#include "classroom/classoverview.h"

#include <QRectF>
#include <QWidget>

class QPainter;

// Right at the first try per week as bars, drawn by the program itself: the
// package stays free of a chart library for one small chart.
namespace weekchart {

// A school year at most; older weeks are left out.
constexpr int maxWeeks = 40;

struct Bar {
    QDate monday;
    // Zero height for a week without answers.
    QRectF rect;
    int percent = 0;
    bool played = false;
};

// One slot per calendar week from the first week played to the last, the
// bars standing on the bottom of `area`, 100 % as high as the area.
QList<Bar> layout(const QList<WeekPoint> &weeks, const QRectF &area);

// The bars with a scale at the left and the weeks' dates below, into `area`
// (screen or page); a line of text instead when there are no weeks.
void paint(QPainter &painter, const QRectF &area, const QList<WeekPoint> &weeks);

} // namespace weekchart

class WeekChart : public QWidget {
public:
    explicit WeekChart(QWidget *parent);
    void setWeeks(QList<WeekPoint> weeks);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<WeekPoint> m_weeks;
};
