// Level setup on a folder of 25 camera photos (4000 x 3000 JPEG), and on
// one of 25 pictures saved through the teacher area (the photo's centred
// square, cut and saved as the manager does), each against decoding the
// same files at full size one after another.
//   bench_levelsetup [runs] [scale]
// `scale` (e.g. 2 for 200 %) decodes the pictures for the game screen shown
// that many times as large, as the size menu and full screen do.
// Each variant runs in a fresh process, so its peak memory is its own; the
// runs are interleaved and the best time of `runs` is reported, with the CPU
// time of all threads beside it.
//   bench_levelsetup --variant none|setup|scaled|full <root> <scale>   (one run)
//   bench_levelsetup --write camera|teacher <root>   (the level only, to profile)

#include "app/services.h"
#include "game/levelsetup.h"
#include "library/letterpictures.h"
#include "library/picturelibrary.h"
#include "library/picturepreview.h"
#include "teacher/cropsquare.h"
#include "teacher/libraryfiles.h"
#include "teacher/photo.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

#include "cameraphoto.h"
#include "cputime.h"
#include "picturetree.h"
#include <random>
#include <sys/resource.h>

namespace {
const QString folder = QStringLiteral("Pics\\BilderD\\Level1");

class BenchRandom : public RandomSource {
public:
    void randomize() override {}
    double draw() override { return std::generate_canonical<double, 53>(m_engine) * 0.999999; }

private:
    std::mt19937_64 m_engine{7};
};

// User and system time of all threads.
// Peak resident memory of this process image. ru_maxrss would carry over
// the parent's peak through fork and exec; VmHWM starts afresh with exec.
long maxRssKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').value(0).toLong();
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

QImage photo(int seed) {
    return cameraPhoto(QSize(4000, 3000), seed);
}

QByteArray jpeg(const QImage &image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

// The level folder's files: camera photos as they come, or as the teacher
// area saves them.
enum class Kind { Camera, Teacher };

void writeLibrary(const QString &root, Kind kind) {
    picturetree::makeLetters(root);
    QDir(root).mkpath(QStringLiteral("Pics/BilderD/Level1"));
    QDir(root).mkpath(QStringLiteral("Pics/Hintergrundbilder"));
    const PictureLibrary library(root);
    const auto save = [&](const QString &into, const QString &word, const QImage &image) {
        bool saved = false;
        if (kind == Kind::Teacher) {
            const bool background = into != folder;
            const QImage square = photos::cropped(
                jpeg(image), cropsquare::initial(image.size()),
                background ? libraryfiles::backgroundSide : libraryfiles::wordPictureSide);
            saved = libraryfiles::savePicture(library, into, word, square).kind ==
                    libraryfiles::SaveOutcome::Kind::Saved;
        } else {
            QImageWriter writer(library.resolve(into) + '/' + word + QStringLiteral(".jpg"),
                                "jpeg");
            writer.setQuality(90);
            saved = writer.write(image);
        }
        if (!saved)
            std::fprintf(stderr, "cannot write %s\n", qPrintable(word));
    };
    const QImage base = photo(1);
    for (int i = 0; i < 25; ++i) {
        QImage img = base;
        QPainter(&img).fillRect(QRect(100 * i, 0, 100, 100), Qt::black); // files differ
        save(folder, QStringLiteral("Foto") + QChar('a' + i), img);
    }
    save(QStringLiteral("Pics\\Hintergrundbilder"), QStringLiteral("Wiese"), photo(2));
}

// One measured run in this process; prints "seconds maxrss_kb".
int runVariant(const QString &variant, const QString &root, double scale) {
    const QSize wordShown = picturepreview::wordPictureShown * scale;
    const QSize backgroundShown = picturepreview::backgroundShown * scale;
    const QSize letterShown = QSize(49, 49) * scale;
    PictureLibrary library(root);
    // The program has shown JPEG art of its own long before a level opens:
    // the image plugin is loaded and ready, so it is here before timing.
    QByteArray tiny;
    QBuffer buffer(&tiny);
    buffer.open(QIODevice::WriteOnly);
    QImage(8, 8, QImage::Format_RGB32).save(&buffer, "JPEG");
    if (QImage::fromData(tiny, "JPEG").isNull())
        return 1;
    QElapsedTimer timer;
    int decoded = 0;
    const double cpu0 = cpuSeconds();
    timer.start();
    if (variant == QLatin1String("setup")) {
        BenchRandom random;
        LetterPictures letters(library, letterShown);
        LevelSetup setup(library, letters, random, {wordShown, backgroundShown, letterShown});
        const LevelPictures level = setup.prepare(folder);
        for (const WordPicture &p : level.pictures)
            decoded += bool(p.picture);
        decoded += bool(level.background);
    } else if (variant == QLatin1String("scaled")) {
        // Scaled decoding alone, one after another.
        for (const QString &file : library.listFiles(folder))
            decoded += bool(library.load(PictureLibrary::join(folder, file), wordShown));
        decoded += bool(
            library.load(QStringLiteral("Pics\\Hintergrundbilder\\Wiese.jpg"), backgroundShown));
    } else if (variant == QLatin1String("none")) {
        decoded = 26;
    } else {
        // What a plain load into the 25 slots would do: each photo whole, kept.
        std::vector<QImage> kept;
        for (const QString &file : library.listFiles(folder)) {
            kept.push_back(
                QImageReader(library.resolve(PictureLibrary::join(folder, file))).read());
            decoded += !kept.back().isNull();
        }
        kept.push_back(
            QImageReader(root + QStringLiteral("/Pics/Hintergrundbilder/Wiese.jpg")).read());
        decoded += !kept.back().isNull();
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    std::printf("%.4f %ld %d %.4f\n", seconds, maxRssKb(), decoded, cpuSeconds() - cpu0);
    return decoded == 26 ? 0 : 1;
}

struct Result {
    double seconds = 1e9;
    double cpu = 1e9;
    long rssKb = 0;
};

// One run of a variant in a fresh process, folded into the best so far.
void measure(Result &best, const QString &variant, const QString &root, double scale) {
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--variant"), variant, root, QString::number(scale)});
    p.waitForFinished(-1);
    const QStringList parts = QString::fromLatin1(p.readAllStandardOutput()).split(' ');
    if (p.exitCode() != 0 || parts.size() < 4) {
        std::fprintf(stderr, "%s run failed\n", qPrintable(variant));
        return;
    }
    best.seconds = qMin(best.seconds, parts[0].toDouble());
    best.rssKb = qMax(best.rssKb, parts[1].toLong());
    best.cpu = qMin(best.cpu, parts[3].toDouble());
}

// Writes one kind of level and measures the variants on it, interleaved so
// a busy spell on the machine hits every variant alike.
void benchLevel(Kind kind, int runs, double scale) {
    QTemporaryDir dir;
    std::printf("\n%s\n", kind == Kind::Camera ? "25 camera photos of 4000 x 3000"
                                               : "25 teacher-saved pictures of 400 x 400");
    std::fflush(stdout);
    writeLibrary(dir.path(), kind);
    qint64 bytes = 0;
    for (const QFileInfo &f :
         QDir(dir.path() + QStringLiteral("/Pics/BilderD/Level1")).entryInfoList(QDir::Files))
        bytes += f.size();
    std::printf("level folder: 25 JPEG files, %.1f MB; %d cores\n", bytes / 1e6,
                QThread::idealThreadCount());

    Result idle, setup, scaled, full;
    measure(idle, QStringLiteral("none"), dir.path(), scale);
    std::printf("process without decoding: peak %.1f MB\n", idle.rssKb / 1024.0);
    double worstRatio = 1e9;
    for (int i = 0; i < runs; ++i) {
        Result runSetup, runFull;
        measure(runSetup, QStringLiteral("setup"), dir.path(), scale);
        measure(scaled, QStringLiteral("scaled"), dir.path(), scale);
        measure(runFull, QStringLiteral("full"), dir.path(), scale);
        worstRatio = qMin(worstRatio, runFull.seconds / runSetup.seconds);
        for (auto [best, run] : {std::pair{&setup, &runSetup}, std::pair{&full, &runFull}}) {
            best->seconds = qMin(best->seconds, run->seconds);
            best->cpu = qMin(best->cpu, run->cpu);
            best->rssKb = qMax(best->rssKb, run->rssKb);
        }
    }

    std::printf("level setup (scaled, parallel): %.3f s (CPU %.3f s), peak %.1f MB\n",
                setup.seconds, setup.cpu, setup.rssKb / 1024.0);
    std::printf("scaled, one after another:      %.3f s (CPU %.3f s), peak %.1f MB\n",
                scaled.seconds, scaled.cpu, scaled.rssKb / 1024.0);
    std::printf("full size, one after another:   %.3f s (CPU %.3f s), peak %.1f MB\n", full.seconds,
                full.cpu, full.rssKb / 1024.0);
    std::printf("ratio: best %.1fx, worst run %.1fx faster (target >= 8x on every run); "
                "setup peak target < 150 MB\n",
                full.seconds / setup.seconds, worstRatio);
}
} // namespace

int main(int argc, char *argv[]) {
    if (argc == 5 && QByteArray(argv[1]) == "--variant") {
        QGuiApplication app(argc, argv);
        return runVariant(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                          atof(argv[4]));
    }
    if (argc == 4 && QByteArray(argv[1]) == "--write") {
        QGuiApplication app(argc, argv);
        writeLibrary(QString::fromLocal8Bit(argv[3]),
                     QByteArray(argv[2]) == "teacher" ? Kind::Teacher : Kind::Camera);
        return 0;
    }
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, atoi(argv[1])) : 3;
    const double scale = argc > 2 ? qBound(0.5, atof(argv[2]), 4.0) : 1.0;
    std::printf("pictures decoded for the game screen at %.0f %%\n", scale * 100);
    benchLevel(Kind::Camera, runs, scale);
    benchLevel(Kind::Teacher, runs, scale);
    double load[1] = {0};
    getloadavg(load, 1);
    std::printf("\nmachine load average while measuring: %.2f\n", load[0]);
    return 0;
}
