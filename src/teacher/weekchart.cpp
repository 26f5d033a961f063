/*
 * Turns weekly right-at-first-try percentages into a bar chart. layout maps the weeks onto one
 * slot per calendar week, counting back at most maxWeeks from the latest, and gives each bar its
 * rectangle. paint draws a scale, the bars and thinned-out date labels into any painter area,
 * screen or page. The WeekChart widget keeps the weeks and repaints on setWeeks.
 */
#include "weekchart.h"

#include "app/look.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace weekchart {

namespace {
// The bar's share of its slot; the rest is the gap to the next.
constexpr double barShare = 0.7;
} // namespace

QList<Bar> layout(const QList<WeekPoint> &weeks, const QRectF &area) {
    QList<Bar> bars;
    if (weeks.isEmpty())
        return bars;
    // Weeks are looked up by their Monday's Julian day; a duplicate Monday keeps the later entry.
    QHash<qint64, WeekPoint> byMonday;
    QDate first = weeks.first().monday, last = first;
    for (const WeekPoint &week : weeks) {
        byMonday.insert(week.monday.toJulianDay(), week);
        first = std::min(first, week.monday);
        last = std::max(last, week.monday);
    }
    // Only the last maxWeeks weeks get slots: data spanning 52 weeks keeps the 40 ending at the
    // latest Monday, and earlier points are never reached by a slot.
    first = std::max(first, last.addDays(-7 * (maxWeeks - 1)));
    // Slots are seven days apart from first, and a point is found only when its date falls exactly
    // on one of them.
    const int slots = int(first.daysTo(last) / 7) + 1;
    const double slot = area.width() / slots;
    for (int i = 0; i < slots; ++i) {
        Bar bar;
        bar.monday = first.addDays(7 * i);
        const auto found = byMonday.constFind(bar.monday.toJulianDay());
        // A missing week or one with no answers becomes an unplayed bar of zero height;
        // percentages are clamped to 0..100, so no bar leaves the area.
        bar.played = found != byMonday.cend() && found->answers > 0;
        bar.percent = bar.played ? std::clamp(found->rightAtFirstTryPercent, 0, 100) : 0;
        const double height = area.height() * bar.percent / 100.0;
        // Each bar is centred in its slot: a 100-pixel slot gives 15 pixels of gap on either side
        // of a 70-pixel bar.
        const double left = area.left() + slot * i + slot * (1 - barShare) / 2;
        bar.rect = QRectF(left, area.bottom() - height, slot * barShare, height);
        bars.append(bar);
    }
    return bars;
}

void paint(QPainter &painter, const QRectF &area, const QList<WeekPoint> &weeks) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = look::font(10, false, look::calibri);
    // The text size follows the area's height, one fourteenth of it but at least 6 pixels, so the
    // chart scales alike on screen and on a page.
    font.setPixelSize(std::max(6, int(area.height() / 14)));
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    painter.setPen(look::labelText());
    if (weeks.isEmpty()) {
        painter.drawText(area, Qt::AlignCenter, QStringLiteral("Noch keine Antworten."));
        painter.restore();
        return;
    }
    const double scaleWidth = metrics.horizontalAdvance(QStringLiteral("100 %")) + 6;
    const double textHeight = metrics.height();
    // The plot leaves the scale's width at the left, half a text line on top so the 100 % label is
    // not cut, and a line and a half below for the dates.
    const QRectF plot(area.left() + scaleWidth, area.top() + textHeight / 2,
                      area.width() - scaleWidth, area.height() - textHeight * 2);
    for (const int percent : {0, 50, 100}) {
        const double y = plot.bottom() - plot.height() * percent / 100.0;
        painter.setPen(QPen(QColor(200, 200, 200), 1));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(look::labelText());
        painter.drawText(QRectF(area.left(), y - textHeight / 2, scaleWidth - 4, textHeight),
                         Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1 %").arg(percent));
    }
    const QList<Bar> bars = layout(weeks, plot);
    // Every week's date where there is room, else every second, third …
    const double dateWidth = metrics.horizontalAdvance(QStringLiteral("00.00.")) * 1.3;
    const double slot = plot.width() / bars.size();
    // For example, labels 40 pixels wide in 15-pixel slots give every = 3, so every third week is
    // labelled, starting with the first.
    const int every = std::max(1, int(std::ceil(dateWidth / slot)));
    for (int i = 0; i < bars.size(); ++i) {
        const Bar &bar = bars[i];
        painter.fillRect(bar.rect, QColor(70, 140, 200));
        if (i % every == 0) {
            const QRectF label(bar.rect.center().x() - dateWidth / 2, plot.bottom() + 2, dateWidth,
                               textHeight);
            painter.drawText(label, Qt::AlignCenter, bar.monday.toString(QStringLiteral("dd.MM.")));
        }
    }
    // Restoring hands the caller back its own pen, font and render hints for whatever it draws
    // next.
    painter.restore();
}

} // namespace weekchart

WeekChart::WeekChart(QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("picwochen"));
    setMinimumHeight(140);
}

void WeekChart::setWeeks(QList<WeekPoint> weeks) {
    m_weeks = std::move(weeks);
    update();
}

QSize WeekChart::sizeHint() const {
    return {560, 180};
}

void WeekChart::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // The 4-pixel inset keeps the labels off the widget's edge.
    weekchart::paint(painter, QRectF(rect()).adjusted(4, 4, -4, -4), m_weeks);
}
