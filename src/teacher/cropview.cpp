/*
 * Shows a photo scaled into the widget and, over a photo that is not square, dims what lies
 * outside the crop square and draws a two-tone frame around it; mouse drags, the wheel and keys
 * change that square. The square is kept in full-size picture pixels in m_square, and every change
 * goes through setSquare, which repaints and emits squareChanged only when the square really
 * differs. cropsquare does all the geometry: shownIn and toBox map picture to box, toPicture maps
 * a drag back, and moved and resized keep the square inside the picture. Until setPhoto gives a
 * picture, hasFrame is false and no frame is drawn or moved.
 */
#include "cropview.h"

#include "app/look.h"
#include "cropsquare.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <algorithm>

CropView::CropView(QWidget *parent, const QString &name)
    : QWidget(parent) {
    setObjectName(name);
    setFont(look::font(9.75));
    // StrongFocus lets the view take focus by click and by Tab, so the arrow, + and - keys in
    // keyPressEvent reach it.
    setFocusPolicy(Qt::StrongFocus);
}

void CropView::setPhoto(Picture preview, QSize fullSize) {
    m_picture = std::move(preview);
    m_fullSize = fullSize;
    // The cached pixmap is checked only by size in paintEvent, so it is emptied here; a new photo
    // of the same shown size would otherwise keep the old picture.
    m_scaled = QPixmap();
    // A drag begun on the old photo ends here, so a later move cannot apply its old start square
    // to the new picture.
    m_dragging = false;
    setCursor(hasFrame() ? Qt::OpenHandCursor : Qt::ArrowCursor);
    // setSquare stays silent when the square does not change: a second photo of the same full size
    // gets the same initial square and emits no squareChanged.
    setSquare(cropsquare::initial(fullSize));
}

bool CropView::hasFrame() const {
    // Without a preview there is nothing to frame, whatever m_fullSize holds; a square picture
    // needs no frame either.
    return m_picture && cropsquare::needsFrame(m_fullSize);
}

void CropView::setSide(int side) {
    if (hasFrame())
        setSquare(cropsquare::resized(m_square, side, m_fullSize));
}

void CropView::setSquare(const QRect &square) {
    // Equal squares end here, so a drag held at the picture's edge repaints nothing and emits no
    // signal.
    if (square == m_square)
        return;
    m_square = square;
    update();
    Q_EMIT squareChanged();
}

void CropView::setWaiting(bool waiting) {
    m_waiting = waiting;
    update();
}

void CropView::paintEvent(QPaintEvent *) {
    QPainter p(this);
    if (m_picture) {
        const QRectF shown = cropsquare::shownIn(m_fullSize, size());
        // The pixmap is made in device pixels: on a screen with ratio 2, a shown area of 300×200
        // becomes 600×400 and stays sharp.
        const QSize target = (shown.size() * devicePixelRatioF()).toSize();
        // Scaled once per photo and size: dragging repaints often.
        if (m_scaled.size() != target && !target.isEmpty()) {
            m_scaled = QPixmap::fromImage(
                m_picture->scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            m_scaled.setDevicePixelRatio(devicePixelRatioF());
        }
        p.drawPixmap(shown.topLeft(), m_scaled);
        if (hasFrame()) {
            const QRectF frame = cropsquare::toBox(m_square, m_fullSize, size());
            // What is cut away is dimmed; the frame is light and dark so that
            // it shows on any photo.
            QPainterPath outside;
            // With the path's default odd-even fill the frame rectangle becomes a hole, so only
            // the shown picture outside it is darkened.
            outside.addRect(shown);
            outside.addRect(frame);
            p.fillPath(outside, QColor(0, 0, 0, 130));
            // The black pen is three pixels wide and the white one, drawn on the same rectangle,
            // one pixel, so the white line runs along the middle of the black.
            p.setPen(QPen(Qt::black, 3));
            p.drawRect(frame.adjusted(1, 1, -1, -1));
            p.setPen(QPen(Qt::white, 1));
            p.drawRect(frame.adjusted(1, 1, -1, -1));
        }
    }
    // Drawn last, the pale veil and the note cover the old picture and its frame while a new photo
    // is read.
    if (m_waiting) {
        p.fillRect(rect(), QColor(255, 255, 255, 170));
        p.setPen(Qt::black);
        p.drawText(rect().adjusted(6, 6, -6, -6), Qt::AlignCenter | Qt::TextWordWrap,
                   QStringLiteral("Das Bild wird gelesen …"));
    }
}

void CropView::mousePressEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton || !hasFrame())
        return;
    m_dragging = true;
    // Each move is worked out from the start point and start square, so rounding of many small
    // moves does not add up.
    m_dragFrom = event->position();
    m_dragStart = m_square;
    setCursor(Qt::ClosedHandCursor);
}

void CropView::mouseMoveEvent(QMouseEvent *event) {
    if (!m_dragging)
        return;
    // The box distance grows to picture pixels: a 4000×3000 photo shown 400×300 turns a 10-pixel
    // drag into 100.
    const QPoint delta =
        cropsquare::toPicture(event->position() - m_dragFrom, m_fullSize, size());
    setSquare(cropsquare::moved(m_dragStart, delta, m_fullSize));
}

void CropView::mouseReleaseEvent(QMouseEvent *event) {
    // Only the left button's release ends the drag; other buttons leave it running.
    if (event->button() != Qt::LeftButton || !m_dragging)
        return;
    m_dragging = false;
    setCursor(Qt::OpenHandCursor);
}

void CropView::wheelEvent(QWheelEvent *event) {
    if (!hasFrame()) {
        // An ignored wheel event goes on to the parent, so the wheel still scrolls whatever holds
        // the view when there is no frame.
        event->ignore();
        return;
    }
    // angleDelta counts one usual notch as 120, so a y of 240 asks for two notches larger and a
    // negative y for smaller.
    setSide(cropsquare::wheelSide(m_square.width(), event->angleDelta().y() / 120.0));
}

void CropView::keyPressEvent(QKeyEvent *event) {
    if (!hasFrame()) {
        QWidget::keyPressEvent(event);
        return;
    }
    // A twentieth of the side a press: across the picture in a few presses.
    const int step = std::max(1, m_square.width() / 20);
    switch (event->key()) {
    case Qt::Key_Left:
        setSquare(cropsquare::moved(m_square, QPoint(-step, 0), m_fullSize));
        break;
    case Qt::Key_Right:
        setSquare(cropsquare::moved(m_square, QPoint(step, 0), m_fullSize));
        break;
    case Qt::Key_Up:
        setSquare(cropsquare::moved(m_square, QPoint(0, -step), m_fullSize));
        break;
    case Qt::Key_Down:
        setSquare(cropsquare::moved(m_square, QPoint(0, step), m_fullSize));
        break;
    case Qt::Key_Plus:
        // + and - act as one wheel notch each way.
        setSide(cropsquare::wheelSide(m_square.width(), 1));
        break;
    case Qt::Key_Minus:
        setSide(cropsquare::wheelSide(m_square.width(), -1));
        break;
    default:
        // Any other key goes to QWidget's handling and on to the parent.
        QWidget::keyPressEvent(event);
    }
}
