#include "imagebox.h"

#include "twips.h"
#include "workers/pools.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <QtConcurrent/QtConcurrentRun>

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

void ImageBox::setPicture(Picture picture, PictureMaker maker) {
    // A screen redraws all its boxes after each change; most keep theirs.
    if (!m_coming && picture == m_picture)
        return;
    m_coming.reset();
    m_picture = std::move(picture);
    m_maker = std::move(maker);
    pictureChanged();
}

void ImageBox::setPicture(QFuture<Picture> coming) {
    m_coming = std::move(coming);
    m_picture = nullptr;
    m_maker = nullptr;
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
    m_sharper = QImage();
    // What is still being made is for the picture before.
    m_making = nullptr;
    m_askedFor = QSize();
    m_makerSpent = false;
    m_scaled = QPixmap();
    m_scaledFrom = nullptr;
    settle();
}

const QImage &ImageBox::drawn() const {
    return m_sharper.isNull() ? *m_picture : m_sharper;
}

QSize ImageBox::pixelSize() const {
    return picture() ? drawn().size() : QSize();
}

void ImageBox::makeSharper(QSize pixels) {
    m_askedFor = pixels;
    auto *making = new QFutureWatcher<QImage>(this);
    m_making = making;
    connect(making, &QFutureWatcherBase::finished, this, [this, making] {
        making->deleteLater();
        if (m_making != making)
            return;
        m_making = nullptr;
        const QImage made = making->result();
        const QSize had = drawn().size();
        if (made.width() <= had.width() && made.height() <= had.height()) {
            m_makerSpent = true;
            return;
        }
        m_sharper = made;
        m_scaled = QPixmap();
        m_scaledFrom = nullptr;
        update();
    });
    making->setFuture(QtConcurrent::run(pools::pictureDecoding(), m_maker, pixels));
}

void ImageBox::setStretch(bool stretch) {
    m_fit = stretch ? Fit::Stretch : Fit::Natural;
    settle();
}

void ImageBox::setShownWhole(const QColor &around) {
    m_fit = Fit::Whole;
    m_around = around;
    settle();
}

void ImageBox::settle() {
    if (m_fit == Fit::Natural)
        fitNaturalSize();
    markOpaque();
    update();
}

void ImageBox::markOpaque() {
    // A box its picture or its colour around covers whole: what lies beneath
    // need not be painted first, e.g. the background under a changing frame.
    const bool covered = m_fit == Fit::Whole ? m_around.alpha() == 255
                                             : m_picture && !m_picture->hasAlphaChannel();
    setAttribute(Qt::WA_OpaquePaintEvent, covered);
}

void ImageBox::fitNaturalSize() {
    // A box of its picture's own size needs a coming picture now. A picture
    // drawn for a finer screen is as large as its device-independent size.
    if (const Picture p = picture()) {
        const QSizeF natural = p->deviceIndependentSize() * twips::perPixel;
        twips::setSize(this, qRound(natural.width()), qRound(natural.height()));
    }
}

QRect ImageBox::deviceTarget() const {
    const QRect box(QPoint(), size() * devicePixelRatioF());
    return m_fit == Fit::Whole ? shownWhole(m_picture->size(), box) : box;
}

QRectF ImageBox::pictureRect() const {
    if (!picture())
        return {};
    const QRectF target = deviceTarget();
    const qreal ratio = devicePixelRatioF();
    return QRectF(target.topLeft() / ratio, target.size() / ratio);
}

void ImageBox::paintEvent(QPaintEvent *) {
    if (m_coming) {
        picture();
        markOpaque();
    }
    if (width() <= 0 || height() <= 0)
        return;
    QPainter p(this);
    if (m_fit == Fit::Whole)
        p.fillRect(rect(), m_around);
    if (!m_picture)
        return;
    const QRect target = deviceTarget();
    const QRectF shown = pictureRect();
    const QImage &image = drawn();
    // Shown larger than it has pixels for (a larger scale, a finer screen):
    // made anew for this size, never a small picture enlarged for good.
    if (m_maker && !m_makerSpent && !m_making && target.size() != m_askedFor &&
        (target.width() > image.width() || target.height() > image.height()))
        makeSharper(target.size());
    // A picture made for this box, in a format the screen takes as it is, is
    // drawn without a copy, which would cost fresh memory at every change of
    // an animation's frame.
    const QImage::Format format = image.format();
    if (image.size() == target.size() &&
        (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied)) {
        m_scaled = QPixmap();
        m_scaledFrom = nullptr;
        p.drawImage(shown, image);
        return;
    }
    // Scale once per picture and size; moves and repaints reuse the pixmap.
    if (m_scaledFrom != &image || m_scaled.size() != target.size()) {
        m_scaled = QPixmap::fromImage(
            image.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        m_scaled.setDevicePixelRatio(devicePixelRatioF());
        m_scaledFrom = &image;
    }
    p.drawPixmap(shown.topLeft(), m_scaled);
}

void ImageBox::mousePressEvent(QMouseEvent *event) {
    m_pressed = event->button() == Qt::LeftButton;
    m_pressedAt = event->globalPosition();
}

void ImageBox::mouseReleaseEvent(QMouseEvent *event) {
    // A falling tile moves on under a finger that stays where it touched.
    const bool stayed = (event->globalPosition() - m_pressedAt).manhattanLength() <=
                        QGuiApplication::styleHints()->startDragDistance();
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       (stayed || rect().contains(event->position().toPoint()));
    m_pressed = false;
    if (click)
        Q_EMIT clicked(m_index);
}
