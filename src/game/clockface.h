#pragma once

#include <QWidget>

class QFontMetricsF;

// The level's clock, written at the top left of its box. A new second
// changes only the last digits, and only they are painted again: a label
// repaints its whole box, which full screen on a classroom panel is most of
// what an idle level costs.
class ClockFace : public QWidget {
    Q_OBJECT
public:
    explicit ClockFace(QWidget *parent);

    QString text() const { return m_text; }
    void setText(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};

namespace clockface {
// What of `box` must be painted again when the line `before`, drawn from the
// box's top left, becomes `after`: the ink of the characters from the first
// that differs, old and new, over the box's height.
QRect changedArea(const QFontMetricsF &metrics, const QRect &box, const QString &before,
                  const QString &after);
} // namespace clockface
