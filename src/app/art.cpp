#include "art.h"

#include <QCoreApplication>
#include <QHash>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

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

QString letterName(const QString &letter) {
    return QStringLiteral("letters/") + letter.toLower() + QStringLiteral(".gif");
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
    return QtConcurrent::run(&decoder(), loadPictureFile, pathOf(name), bound);
}

QFuture<QImage> background(const QString &name, QSize shown) {
    return QtConcurrent::run(&decoder(), decodePictureFile, pathOf(name), QSize(),
                             QRect(QPoint(), shown));
}

Picture letter(const QString &letter) {
    const Picture p = picture(letterName(letter));
    return p ? p : drawnLetter(letter);
}

void prefetchLetter(const QString &letter) {
    prefetch(letterName(letter));
}

Picture byLayoutName(const QString &name, QSize bound) {
    // An image the screen fills itself has no art name.
    if (name.isEmpty())
        return nullptr;
    static const QString letters = QStringLiteral("letters/");
    if (name.startsWith(letters))
        return letter(name.mid(letters.size(), 1));
    return picture(name, bound);
}

} // namespace art
