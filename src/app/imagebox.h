#pragma once

#include "library/picture.h"

#include <QFuture>
#include <QPixmap>
#include <QWidget>

#include <optional>

// An image control: shows a picture object stretched to its size, or at the
// picture's natural size (which then becomes the control's size). Clicks
// report the control's array index.
class ImageBox : public QWidget {
    Q_OBJECT
public:
    ImageBox(QWidget *parent, const QString &name, int index = -1);

    void setPicture(Picture picture);
    // A picture still decoding elsewhere: a stretching box takes it when it
    // is first painted, so that its window is built meanwhile.
    void setPicture(QFuture<Picture> coming);
    // The picture shown, once it has come.
    Picture picture() const;
    void setStretch(bool stretch);
    bool stretch() const { return m_stretch; }

    int index() const { return m_index; }

    // Reports clicks only while a handler listens; idle images stay passive.
    void setClickable(bool clickable);
    // A moving image reports the press itself: it may have moved away from
    // the pointer before the button comes up.
    void setClickOnPress(bool onPress) { m_clickOnPress = onPress; }

Q_SIGNALS:
    void clicked(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void fitNaturalSize();
    void markOpaque();
    void pictureChanged();
    // Size and painting after a new picture or stretch mode.
    void settle();

    // Mutable: a picture still coming is taken when first asked for.
    mutable Picture m_picture;
    mutable std::optional<QFuture<Picture>> m_coming;
    QPixmap m_scaled;
    const QImage *m_scaledFrom = nullptr;
    bool m_stretch = true;
    bool m_pressed = false;
    bool m_clickOnPress = false;
    int m_index;
};
