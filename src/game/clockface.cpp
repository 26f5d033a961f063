#include "clockface.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
constexpr Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
}

ClockFace::ClockFace(QWidget *parent)
    : QWidget(parent) {}

void ClockFace::setText(const QString &text) {
    if (text == m_text)
        return;
    const QRect changed = clockface::changedArea(QFontMetricsF(font()), rect(), m_text, text);
    m_text = text;
    // A screen reader reads the time, as it read the label's text.
    setAccessibleName(text);
    update(changed);
}

void ClockFace::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), alignment, m_text);
}

namespace clockface {
QRect changedArea(const QFontMetricsF &metrics, const QRect &box, const QString &before,
                  const QString &after) {
    const auto common = std::mismatch(before.begin(), before.end(), after.begin(), after.end());
    const qsizetype same = common.first - before.begin();
    if (same == before.size() && same == after.size())
        return {};
    // The ink of the old digits goes, that of the new ones comes; a pixel
    // more for antialiasing and for kerning against the digit before.
    QRectF ink;
    for (const QString &text : {before, after}) {
        const qreal from = metrics.horizontalAdvance(text.left(same));
        ink |= metrics.boundingRect(text.mid(same)).translated(from, 0);
    }
    const int left = box.left() + int(std::floor(ink.left())) - 2;
    const int right = box.left() + int(std::ceil(ink.right())) + 2;
    return QRect(QPoint(left, box.top()), QPoint(right, box.bottom())).intersected(box);
}
} // namespace clockface
