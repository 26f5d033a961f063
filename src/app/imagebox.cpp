#include "imagebox.h"

#include "twips.h"

#include <QMouseEvent>
#include <QPainter>

ImageBox::ImageBox(QWidget *parent, const QString &name, int index)
    : QWidget(parent)
    , m_index(index) {
    setObjectName(index >= 0 ? twips::arrayName(name, index) : name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ImageBox::setClickable(bool clickable) {
    setAttribute(Qt::WA_TransparentForMouseEvents, !clickable);
    if (clickable)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void ImageBox::setPicture(Picture picture) {
    // A screen redraws all its boxes after each change; most keep theirs.
    if (!m_coming && picture == m_picture)
        return;
    m_coming.reset();
    m_picture = std::move(picture);
    pictureChanged();
}

void ImageBox::setPicture(QFuture<Picture> coming) {
    m_coming = std::move(coming);
    m_picture = nullptr;
    pictureChanged();
}

Picture ImageBox::picture() const {
    if (m_coming) {
        m_picture = m_coming->result();
        m_coming.reset();
    }
    return m_picture;
}

void ImageBox::pictureChanged() {
    m_scaled = QPixmap();
    m_scaledFrom = nullptr;
    settle();
}

void ImageBox::setStretch(bool stretch) {
    m_stretch = stretch;
    settle();
}

void ImageBox::settle() {
    if (!m_stretch)
        fitNaturalSize();
    markOpaque();
    update();
}

void ImageBox::markOpaque() {
    // A picture without transparency covers the whole box: what lies beneath
    // need not be painted first, e.g. the background under a changing frame.
    setAttribute(Qt::WA_OpaquePaintEvent, m_picture && !m_picture->hasAlphaChannel());
}

void ImageBox::fitNaturalSize() {
    // A box of its picture's own size needs a coming picture now.
    if (const Picture p = picture())
        twips::setSize(this, p->width() * twips::perPixel, p->height() * twips::perPixel);
}

void ImageBox::paintEvent(QPaintEvent *) {
    if (m_coming) {
        picture();
        markOpaque();
    }
    if (!m_picture || width() <= 0 || height() <= 0)
        return;
    const QSize target = size() * devicePixelRatioF();
    QPainter p(this);
    // A picture made for this box, in a format the screen takes as it is, is
    // drawn without a copy, which would cost fresh memory at every change of
    // an animation's frame.
    const QImage::Format format = m_picture->format();
    if (m_picture->size() == target &&
        (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied)) {
        m_scaled = QPixmap();
        m_scaledFrom = nullptr;
        p.drawImage(rect(), *m_picture);
        return;
    }
    // Scale once per picture and size; moves and repaints reuse the pixmap.
    if (m_scaledFrom != m_picture.get() || m_scaled.size() != target) {
        m_scaled = QPixmap::fromImage(
            m_picture->scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        m_scaled.setDevicePixelRatio(devicePixelRatioF());
        m_scaledFrom = m_picture.get();
    }
    p.drawPixmap(0, 0, m_scaled);
}

void ImageBox::mousePressEvent(QMouseEvent *event) {
    m_pressed = event->button() == Qt::LeftButton && !m_clickOnPress;
    if (event->button() == Qt::LeftButton && m_clickOnPress)
        Q_EMIT clicked(m_index);
}

void ImageBox::mouseReleaseEvent(QMouseEvent *event) {
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        Q_EMIT clicked(m_index);
}
