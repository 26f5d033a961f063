#include "art.h"

#include <QGuiApplication>
#include <QHash>
#include <QImageReader>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <QtMath>

#include "imagebox.h"
#include "library/drawnletter.h"

namespace art {

namespace {
QString pathOf(const QString &name) {
    return QStringLiteral(":/art/") + name;
}

// A layout's name for one of the program's letters, which are drawn.
const QString lettersPrefix = QStringLiteral("letters/");

QString letterOf(const QString &layoutName) {
    return layoutName.mid(lettersPrefix.size(), 1).toLower();
}

// The size the layouts give a picture of the art stored at `stored`.
QSize layoutSize(QSize stored) {
    return stored.isValid()
               ? QSize(qMax(1, stored.width() / density), qMax(1, stored.height() / density))
               : QSize();
}

// Without a bound, for a screen of `ratio` device pixels to a pixel; its
// device-independent size is the layouts'.
Picture load(const QString &path, QSize bound, qreal ratio) {
    if (bound.isValid())
        return loadPictureFile(path, bound);
    const QSize size = layoutSize(QImageReader(path).size());
    QImage image = decodePictureFile(path, size * ratio, QRect(), Qt::IgnoreAspectRatio);
    image.setDevicePixelRatio(ratio);
    return makePicture(std::move(image));
}

// Only the UI thread reads and writes these; workers hand back futures.
struct Cache {
    // Weak: a picture lives while a control shows it, not as long as the
    // program; the intro's art goes with the intro.
    QHash<QString, std::weak_ptr<const QImage>> shown;
    QHash<QString, QFuture<Picture>> coming;

    static QString key(const QString &name, QSize bound) {
        return QStringLiteral("%1 %2x%3").arg(name).arg(bound.width()).arg(bound.height());
    }
};

Cache &cache() {
    static Cache c;
    return c;
}
} // namespace

QThreadPool &decoder() {
    struct OneThread : QThreadPool {
        OneThread() {
            setObjectName(QStringLiteral("art"));
            setMaxThreadCount(1);
            // Nothing may still decode once the application ends: the
            // decoders' own tables go with the program's static data.
            qAddPostRoutine([] {
                decoder().clear();
                decoder().waitForDone();
            });
        }
    };
    static OneThread pool;
    return pool;
}

Picture picture(const QString &name, QSize bound) {
    Cache &c = cache();
    const QString key = Cache::key(name, bound);
    if (Picture shown = c.shown.value(key).lock())
        return shown;
    const QFuture<Picture> coming = c.coming.take(key);
    Picture picture =
        coming.isValid() ? coming.result() : load(pathOf(name), bound, qGuiApp->devicePixelRatio());
    c.shown.insert(key, picture);
    return picture;
}

void prefetch(const QString &name, QSize bound) {
    // A letter is drawn when it is wanted, at once.
    if (name.startsWith(lettersPrefix))
        return;
    Cache &c = cache();
    const QString key = Cache::key(name, bound);
    if (c.coming.contains(key) || !c.shown.value(key).expired())
        return;
    c.coming.insert(key, decodeAhead(name, bound));
}

QFuture<Picture> decodeAhead(const QString &name, QSize bound) {
    // The finest screen is asked here: a worker may not.
    return QtConcurrent::run(&decoder(), load, pathOf(name), bound, qGuiApp->devicePixelRatio());
}

QFuture<QImage> background(const QString &name, QSize shown, double factor) {
    return QtConcurrent::run(&decoder(), [path = pathOf(name), shown, factor] {
        const QSize stored = QImageReader(path).size();
        const QSize layout = layoutSize(stored);
        if (!layout.isValid())
            return QImage();
        // A JPEG decodes straight into a fraction of its size, at 100 % a
        // quarter of it, and only the part a window of fixed size shows.
        const QSize drawn(qRound(layout.width() * factor), qRound(layout.height() * factor));
        const QRect part(QPoint(), shown);
        const bool onlyPart = shown.isValid() && QRect(QPoint(), drawn).contains(part) &&
                              QRect(QPoint(), stored).contains(QRect(QPoint(), drawn));
        QImage image =
            decodePictureFile(path, drawn, onlyPart ? part : QRect(), Qt::IgnoreAspectRatio);
        if (image.isNull() || onlyPart)
            return image;
        // A client grown beyond the picture to hold its lowest controls is
        // covered by the picture's edge, not by a strip of the back colour.
        const QSize size = shown.isValid() ? drawn.expandedTo(shown) : drawn;
        if (image.size() != size)
            image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return shown.isValid() && image.size() != shown ? image.copy(QRect(QPoint(), shown))
                                                        : image;
    });
}

namespace {
// The same letter while anything holds it, as with the pictures.
Picture drawnOnce(const QString &letter, QSize bound) {
    Cache &c = cache();
    const qreal ratio = qGuiApp->devicePixelRatio();
    const QString key = Cache::key(QStringLiteral("letter %1 %2").arg(letter).arg(ratio), bound);
    if (Picture shown = c.shown.value(key).lock())
        return shown;
    // Without a bound, for the finest screen there is: a window may move
    // onto it.
    Picture drawn = bound.isValid() ? drawnLetter(letter, bound) : drawnLetterFor(letter, ratio);
    c.shown.insert(key, drawn);
    return drawn;
}
} // namespace

Picture letter(const QString &letter) {
    return drawnOnce(letter.toLower(), QSize());
}

Picture byLayoutName(const QString &name, QSize bound) {
    // An image the screen fills itself has no art name.
    if (name.isEmpty())
        return nullptr;
    if (name.startsWith(lettersPrefix))
        return drawnOnce(letterOf(name), bound);
    return picture(name, bound);
}

PictureMaker maker(const QString &layoutName) {
    if (layoutName.isEmpty())
        return {};
    if (layoutName.startsWith(lettersPrefix))
        return drawnLetterMaker(letterOf(layoutName));
    return fileMaker(pathOf(layoutName));
}

void showIn(ImageBox &box, const QString &layoutName) {
    box.setPicture(byLayoutName(layoutName, box.size() * box.devicePixelRatioF()),
                   maker(layoutName));
}

} // namespace art
