// A teacher's 24-megapixel photo (6000 x 4000 JPEG) in the manager, and one
// a phone took upright (stored lying, 4000 x 3000, with its Exif note):
//   (a) click to preview: read and decoded off the window thread for the
//       preview box, then shown with its square and painted;
//   (b) save: the square decoded from the photo at the library's size and
//       written into the library;
// against decoding the whole photo, which is what it used to cost.
//   bench_photo [runs, default 7]

#include "library/picturelibrary.h"
#include "teacher/cropsquare.h"
#include "teacher/cropview.h"
#include "teacher/libraryfiles.h"
#include "teacher/photo.h"
#include "workers/pools.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFutureWatcher>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtConcurrent>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "cameraphoto.h"
#include "picturetree.h"

namespace {
// The preview box of the manager, in pixels.
const QSize previewBox(177, 169);

struct Figures {
    double median;
    double slowest;
};

Figures measure(int runs, const std::function<void()> &once) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        once();
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

void report(const char *what, Figures f, double goalMs = 0) {
    std::printf("%-58s median %7.1f ms, slowest %7.1f ms", what, f.median, f.slowest);
    if (goalMs > 0)
        std::printf("  (goal %.0f ms)", goalMs);
    std::printf("\n");
}

// As the manager does it: read on its pool, shown when it is there.
void clickToPreview(CropView &view, const QString &path) {
    QFutureWatcher<Photo> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcher<Photo>::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(QtConcurrent::run(pools::photos(), photos::read, path, previewBox));
    loop.exec();
    const Photo photo = watcher.result();
    if (!photo.isUsable())
        qFatal("the photo did not read: %s", qPrintable(photo.problem));
    view.setPhoto(photo.preview, photo.size);
    view.repaint();
}

void save(const PictureLibrary &library, const QByteArray &bytes, const QRect &square) {
    const QImage cut = photos::cropped(bytes, square, libraryfiles::wordPictureSide);
    const libraryfiles::SaveOutcome outcome = libraryfiles::savePicture(
        library, QStringLiteral("Pics\\BilderD\\Level1"), QStringLiteral("Foto"), cut,
        QStringLiteral("Foto.jpg"));
    if (outcome.kind != libraryfiles::SaveOutcome::Kind::Saved)
        qFatal("the save failed: %s", qPrintable(outcome.problem));
}
} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("Pics/BilderD/Level1")));
    const PictureLibrary library(dir.path());

    std::fprintf(stderr, "writing the photos ...\n");
    const QString landscape = dir.filePath(QStringLiteral("IMG_6000x4000.jpg"));
    if (!cameraPhoto(QSize(6000, 4000), 1).save(landscape, "JPG", 92))
        qFatal("cannot write the photo");
    const QString portrait = dir.filePath(QStringLiteral("IMG_upright.jpg"));
    if (!picturetree::writeFile(portrait,
                                picturetree::orientedJpeg(cameraPhoto(QSize(4000, 3000), 2), 6, 92)))
        qFatal("cannot write the phone photo");
    std::printf("photo 6000 x 4000: %.1f MB; phone photo 4000 x 3000, turned: %.1f MB; %d runs\n",
                QFileInfo(landscape).size() / 1e6, QFileInfo(portrait).size() / 1e6, runs);

    CropView view(nullptr, QStringLiteral("Image1"));
    view.resize(previewBox);
    view.show();
    // One round not counted: the image plugins load on the first picture.
    clickToPreview(view, portrait);

    report("(a) click to preview, 6000 x 4000",
           measure(runs, [&] { clickToPreview(view, landscape); }), 300);
    report("(a) click to preview, phone photo taken upright",
           measure(runs, [&] { clickToPreview(view, portrait); }), 300);

    QFile file(landscape);
    file.open(QIODevice::ReadOnly);
    const QByteArray wide = file.readAll();
    QFile phoneFile(portrait);
    phoneFile.open(QIODevice::ReadOnly);
    const QByteArray phone = phoneFile.readAll();
    save(library, wide, cropsquare::initial(QSize(6000, 4000)));
    report("(b) save, 6000 x 4000, largest square",
           measure(runs, [&] { save(library, wide, cropsquare::initial(QSize(6000, 4000))); }),
           1000);
    report("(b) save, 6000 x 4000, 300 x 300 at the bottom right",
           measure(runs, [&] { save(library, wide, QRect(5700, 3700, 300, 300)); }), 1000);
    report("(b) save, phone photo taken upright, largest square",
           measure(runs, [&] { save(library, phone, cropsquare::initial(QSize(3000, 4000))); }),
           1000);

    report("for comparison: decoding the 6000 x 4000 photo whole", measure(runs, [&] {
               QImageReader reader(landscape);
               if (reader.read().isNull())
                   qFatal("cannot decode the photo");
           }));
    return 0;
}
