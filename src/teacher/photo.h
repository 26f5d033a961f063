#pragma once

#include "library/picture.h"

#include <QByteArray>
#include <QRect>
#include <QSize>
#include <QString>

// A picture file the teacher chose, read whole into memory: what is saved
// is what was shown, even when the file changes or its stick is pulled out
// before the save.
struct Photo {
    QString path;
    QByteArray bytes;
    QSize size;      // upright, at full size
    Picture preview; // upright, decoded no larger than the preview needs
    // Why it cannot be used; empty when it can.
    QString problem;

    bool isUsable() const { return problem.isEmpty(); }
};

namespace photos {

// Files beyond this are no photo a teacher means.
inline constexpr qint64 maxFileBytes = 200 * 1024 * 1024;

// Reads and decodes `path`, the preview no larger than needed to fill
// `previewBound`. Safe to call off the window thread.
Photo read(const QString &path, QSize previewBound);

// The part `square` of the upright picture (see cropsquare) decoded from
// `bytes` at `side` × `side` pixels. Only that part is decoded, and a JPEG
// at the smallest scale that still gives `side`. Null when it cannot be
// decoded.
QImage cropped(const QByteArray &bytes, const QRect &square, int side);

} // namespace photos
