/*
 * Builds a repeatable photo-like test picture: a diagonal gradient with two seed-based hues,
 * ellipses from a generator seeded with the same value, then noise on every pixel. The same size
 * and seed always give the same image.
 */
#pragma once

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>

// A photo-like picture: smooth light, coloured shapes and sensor noise, so
// the JPEG carries about as much data as a camera's.
inline QImage cameraPhoto(QSize size, int seed) {
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient sky(0, 0, size.width(), size.height());
    sky.setColorAt(0, QColor::fromHsv((seed * 29) % 360, 120, 230));
    sky.setColorAt(1, QColor::fromHsv((seed * 29 + 120) % 360, 160, 90));
    p.fillRect(image.rect(), sky);
    QRandomGenerator rng(seed);
    const int shapes = 300 * size.width() * size.height() / (4000 * 3000);
    for (int i = 0; i < shapes; ++i) {
        p.setBrush(QColor::fromHsv(rng.bounded(360), 150, 60 + rng.bounded(190)));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPoint(rng.bounded(size.width()), rng.bounded(size.height())),
                      20 + rng.bounded(300), 20 + rng.bounded(300));
    }
    // The painter is closed before the pixels are changed directly through scan lines.
    p.end();
    for (int y = 0; y < image.height(); ++y) {
        // Format_RGB32 stores one QRgb per pixel, so a scan line can be read as an array of them.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The noise n runs from -12 to 11. It is added equally to all three channels, and each
            // result is clamped to the range 0 to 255.
            const int n = int(rng.bounded(24)) - 12;
            const QRgb c = line[x];
            line[x] = qRgb(qBound(0, qRed(c) + n, 255), qBound(0, qGreen(c) + n, 255),
                           qBound(0, qBlue(c) + n, 255));
        }
    }
    return image;
}
