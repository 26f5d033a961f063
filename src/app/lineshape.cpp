#include "lineshape.h"

#include "twips.h"

#include <QPainter>

LineShape::LineShape(QWidget *parent, const QString &name, QPoint from, QPoint to, int widthPixels)
    : QWidget(parent)
    , m_from(from)
    , m_to(to)
    , m_width(widthPixels) {
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The control covers the line and half its width on every side.
    const int pad = (m_width * twips::perPixel) / 2 + twips::perPixel;
    // Not beyond the client's top left corner, where nothing would show it.
    QRect box = QRect(from, to).normalized().adjusted(-pad, -pad, pad, pad);
    box.setLeft(qMax(0, box.left()));
    box.setTop(qMax(0, box.top()));
    twips::place(this, box);
}

void LineShape::paintEvent(QPaintEvent *) {
    QPainter p(this);
    const double factor = twips::scaleOf(this);
    QPen pen(palette().color(QPalette::WindowText));
    pen.setWidthF(m_width * factor);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    const QRect box = twips::rect(this);
    const QPoint origin = twips::toPixels(box, factor).topLeft();
    const auto local = [&](QPoint t) {
        return QPoint(twips::toPixels(t.x(), factor), twips::toPixels(t.y(), factor)) - origin;
    };
    p.drawLine(local(m_from), local(m_to));
}
