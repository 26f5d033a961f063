#pragma once

#include "library/picture.h"

#include <QPixmap>
#include <QPointF>
#include <QRect>
#include <QWidget>

// The manager's preview: a photo shown whole, aspect kept, and over a photo
// that is not square the square it will be cut to. The teacher drags the
// square (mouse, touch or arrow keys) and sizes it with the mouse wheel or
// the + and - keys.
class CropView : public QWidget {
    Q_OBJECT
public:
    CropView(QWidget *parent, const QString &name);

    // `preview` shows a picture of `fullSize`; the square starts centred,
    // as large as fits.
    void setPhoto(Picture preview, QSize fullSize);
    Picture picture() const { return m_picture; }
    QSize fullSize() const { return m_fullSize; }

    // In pixels of the upright picture at full size.
    QRect square() const { return m_square; }
    void setSide(int side);
    bool hasFrame() const;

    // While a photo is being read: a note over the old picture.
    void setWaiting(bool waiting);
    bool isWaiting() const { return m_waiting; }

Q_SIGNALS:
    void squareChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setSquare(const QRect &square);

    Picture m_picture;
    QSize m_fullSize;
    QRect m_square;
    QPixmap m_scaled;
    bool m_waiting = false;
    bool m_dragging = false;
    QPointF m_dragFrom;
    QRect m_dragStart;
};
