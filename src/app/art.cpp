#include "art.h"

#include <QGuiApplication>
#include <QHash>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <QtMath>

#include "library/drawnletter.h"

namespace art {

namespace {
QString pathOf(const QString &name) {
    return QStringLiteral(":/art/") + name;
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
    Picture picture = coming.isValid() ? coming.result() : loadPictureFile(pathOf(name), bound);
    c.shown.insert(key, picture);
    return picture;
}

void prefetch(const QString &name, QSize bound) {
    Cache &c = cache();
    const QString key = Cache::key(name, bound);
    if (c.coming.contains(key) || !c.shown.value(key).expired())
        return;
    c.coming.insert(key, decodeAhead(name, bound));
}

QFuture<Picture> decodeAhead(const QString &name, QSize bound) {
    return QtConcurrent::run(&decoder(), loadPictureFile, pathOf(name), bound,
                             Qt::KeepAspectRatioByExpanding);
}

QFuture<QImage> background(const QString &name, QSize shown, double factor) {
    return QtConcurrent::run(&decoder(), [path = pathOf(name), shown, factor] {
        const QSize part =
            shown.isValid() ? QSize(qCeil(shown.width() / factor), qCeil(shown.height() / factor))
                            : QSize();
        QImage image = decodePictureFile(path, QSize(), QRect(QPoint(), part));
        if (image.isNull())
            return image;
        QSize size(qRound(image.width() * factor), qRound(image.height() * factor));
        // A client grown beyond the picture to hold its lowest controls is
        // covered by the picture's edge, not by a strip of the back colour.
        if (shown.isValid())
            size = size.expandedTo(shown);
        if (size != image.size())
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
    static const QString letters = QStringLiteral("letters/");
    if (name.startsWith(letters))
        return drawnOnce(name.mid(letters.size(), 1).toLower(), bound);
    return picture(name, bound);
}

} // namespace art
