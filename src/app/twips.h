#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

class QWidget;

// Layout positions are twips (15 to a pixel at the layout's own size). Each
// control keeps its twips rectangle as the truth and shows the pixel
// rectangle derived from it, so moves of less than a pixel add up instead of
// being lost. This is the one place that turns twips into pixels, and so the
// one place a window's size factor (size menu, full screen) applies.
namespace twips {

constexpr int perPixel = 15;

// The factor a widget is shown at, as a multiple of the layout's own size
// (1.5 at 150 %): that of its window, 1 where the window has none (the
// teacher's screens, widgets outside a screen). Each window has its own, as
// in full screen each fills the screen with its own layout.
double scaleOf(const QWidget *w);
// Sets a window's factor; controls placed from then on take it, those placed
// before follow with placeAll().
void setScaleOf(QWidget *window, double factor);

int toPixels(int t, double factor = 1.0);
// Pixel rectangle whose edges are the rounded twip edges.
QRect toPixels(const QRect &t, double factor = 1.0);

QRect rect(const QWidget *w);
// Whether the widget was placed in twips (and so follows its window's factor).
bool isPlaced(const QWidget *w);
void place(QWidget *w, int left, int top, int width, int height);
void place(QWidget *w, const QRect &t);
// Places every control under `root` again from its twips, after the
// window's factor changed.
void placeAll(QWidget *root);
void setLeft(QWidget *w, int left);
void setTop(QWidget *w, int top);
void setSize(QWidget *w, int width, int height);
inline int left(const QWidget *w) {
    return rect(w).left();
}
inline int top(const QWidget *w) {
    return rect(w).top();
}
inline int width(const QWidget *w) {
    return rect(w).width();
}
inline int height(const QWidget *w) {
    return rect(w).height();
}

// Name of element `index` of a control array, e.g. "img(3)".
QString arrayName(const QString &name, int index);

} // namespace twips
