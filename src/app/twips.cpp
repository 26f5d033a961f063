/*
 * Converts twips to pixels and keeps each placed widget's twips rectangle in a dynamic property,
 * with the scale factor in a property of the top-level window. place() records the twips and sets
 * the pixel geometry from them. rect() returns the stored twips, or estimates them from the pixel
 * geometry for a widget never placed. placeAll() reapplies the stored rectangles after
 * setScaleOf() changes the factor.
 */
#include "twips.h"

#include <QVariant>
#include <QWidget>
#include <QtMath>

namespace twips {

namespace {
const char *const property = "twipsRect";
const char *const scaleProperty = "twipsScale";
} // namespace

double scaleOf(const QWidget *w) {
    const QVariant v = w->window()->property(scaleProperty);
    return v.isValid() ? v.toDouble() : 1.0;
}

void setScaleOf(QWidget *window, double factor) {
    window->setProperty(scaleProperty, factor);
}

int toPixels(int t, double factor) {
    // Example: 100 twips at factor 1.5 gives 100 × 1.5 / 15 = 10 pixels. At factor 1, 7 twips
    // gives 0.47, which rounds to 0.
    return qRound(t * factor / perPixel);
}

QRect toPixels(const QRect &t, double factor) {
    const int x = toPixels(t.left(), factor);
    const int y = toPixels(t.top(), factor);
    // Width and height come from the rounded right and bottom edges, so controls that share an
    // edge in twips also share it in pixels.
    return QRect(x, y, toPixels(t.left() + t.width(), factor) - x,
                 toPixels(t.top() + t.height(), factor) - y);
}

QRect rect(const QWidget *w) {
    const QVariant v = w->property(property);
    if (v.isValid())
        return v.toRect();
    const QRect g = w->geometry();
    const double perShown = perPixel / scaleOf(w);
    return QRect(qRound(g.x() * perShown), qRound(g.y() * perShown), qRound(g.width() * perShown),
                 qRound(g.height() * perShown));
}

bool isPlaced(const QWidget *w) {
    return w->property(property).isValid();
}

void place(QWidget *w, const QRect &t) {
    w->setProperty(property, t);
    const QRect px = toPixels(t, scaleOf(w));
    if (w->geometry() != px)
        w->setGeometry(px);
}

void place(QWidget *w, int left, int top, int width, int height) {
    place(w, QRect(left, top, width, height));
}

void placeAll(QWidget *root) {
    const double factor = scaleOf(root);
    for (QWidget *w : root->findChildren<QWidget *>()) {
        const QVariant v = w->property(property);
        if (v.isValid() && w->window() == root->window())
            w->setGeometry(toPixels(v.toRect(), factor));
    }
}

void setLeft(QWidget *w, int left) {
    QRect t = rect(w);
    t.moveLeft(left);
    place(w, t);
}

void setTop(QWidget *w, int top) {
    QRect t = rect(w);
    t.moveTop(top);
    place(w, t);
}

void setSize(QWidget *w, int width, int height) {
    QRect t = rect(w);
    t.setSize(QSize(width, height));
    place(w, t);
}

QString arrayName(const QString &name, int index) {
    return name + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

} // namespace twips
