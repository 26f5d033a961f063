#pragma once

#include "library/picture.h"

#include <QColor>
#include <QFuture>
#include <QFutureWatcher>
#include <QPixmap>
#include <QWidget>

#include <optional>

// An image control: shows a picture object stretched to its size, whole in
// it, or at the picture's natural size (which then becomes the control's
// size). Clicks and taps report the control's array index.
class ImageBox : public QWidget {
    Q_OBJECT
public:
    ImageBox(QWidget *parent, const QString &name, int index = -1);

    // With a maker, a box shown larger than the picture has pixels for has
    // it made anew for its size, off the window's thread, and shows it then;
    // picture() stays the picture given.
    void setPicture(Picture picture, PictureMaker maker = {});
    // A picture still decoding elsewhere: a stretching box takes it when it
    // is first painted, so that its window is built meanwhile.
    void setPicture(QFuture<Picture> coming);
    // The picture shown, once it has come.
    Picture picture() const;
    void setStretch(bool stretch);
    bool stretch() const { return m_fit == Fit::Stretch; }
    // Shows the picture whole, as large as fits and in the middle, on
    // `around`; a picture of another shape than the box is never stretched.
    void setShownWhole(const QColor &around);
    // Where the picture is drawn, in the box's own coordinates.
    QRectF pictureRect() const;
    // The pixels it is drawn from: the picture's, or those made anew.
    QSize pixelSize() const;

    int index() const { return m_index; }

    // Reports clicks only while a handler listens; idle images stay passive.
    // A click is a press and a release over the box, or at the place of the
    // press: a moving box may have left the pointer or the finger meanwhile.
    // A drag away from both does nothing.
    void setClickable(bool clickable);

Q_SIGNALS:
    void clicked(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void fitNaturalSize();
    void markOpaque();
    // The device pixels the picture is drawn into.
    QRect deviceTarget() const;
    const QImage &drawn() const;
    void makeSharper(QSize pixels);
    void pictureChanged();
    // Size and painting after a new picture or stretch mode.
    void settle();

    // Mutable: a picture still coming is taken when first asked for.
    mutable Picture m_picture;
    mutable std::optional<QFuture<Picture>> m_coming;
    PictureMaker m_maker;
    // Made for a larger size than the picture's; null until then.
    QImage m_sharper;
    QFutureWatcher<QImage> *m_making = nullptr;
    QSize m_askedFor;
    // The maker gave no more pixels than the box had.
    bool m_makerSpent = false;
    QPixmap m_scaled;
    const QImage *m_scaledFrom = nullptr;
    enum class Fit { Stretch, Whole, Natural };
    Fit m_fit = Fit::Stretch;
    QColor m_around;
    bool m_pressed = false;
    QPointF m_pressedAt;
    int m_index;
};
