/*
 * Runs libraryfiles::savePicture and removeFile against a real library in a fresh QTemporaryDir
 * per test. init creates the Level1 folder inside it. cleanup unmounts any small tmpfs mounted
 * over that folder, gives the owner back full rights, and only then deletes the directory. The
 * tests cover the preview embedded in a saved JPEG and the decode sizes, file modes under a strict
 * umask, failures that must leave every file as it was, deleting on a read-only mount, and two
 * helper processes saving into the same folder at once.
 */
#include "picturetree.h"

#include "library/picturelibrary.h"
#include "library/picturepreview.h"
#include "teacher/libraryfiles.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include <unistd.h>

using Kind = libraryfiles::SaveOutcome::Kind;

namespace {
// This is the folder name handed to PictureLibrary and savePicture; folder() is where the test
// expects it on disk, spelled with slashes.
const QString level1 = QStringLiteral("Pics\\BilderD\\Level1");

// Every entry below `root`: name, kind and content, so that any change shows.
QStringList snapshot(const QString &root) {
    QStringList out;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        QString what;
        if (info.isSymLink()) {
            what = QStringLiteral("link to ") + info.symLinkTarget();
        } else if (info.isDir()) {
            what = QStringLiteral("folder");
        } else {
            QFile f(info.filePath());
            f.open(QIODevice::ReadOnly);
            what = QString::fromLatin1(
                QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex());
        }
        out << QDir(root).relativeFilePath(info.filePath()) + QStringLiteral(": ") + what;
    }
    out.sort();
    return out;
}

// A fixed seed gives the same pixels each run. Each step of the linear congruential sequence
// supplies 24 bits of colour from x >> 8 with alpha forced opaque. Noise barely compresses, which
// is what lets it overfill a 64 KiB file system.
QImage noise(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    quint32 x = 12345;
    for (int row = 0; row < size.height(); ++row) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(row));
        for (int col = 0; col < size.width(); ++col) {
            x = x * 1664525u + 1013904223u;
            line[col] = 0xFF000000u | (x >> 8);
        }
    }
    return image;
}
// A smooth gradient with an ellipse compresses well and is not a single colour, so decoded sizes
// can be checked on an ordinary picture.
QImage drawing(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient sky(0, 0, size.width(), size.height());
    sky.setColorAt(0, Qt::cyan);
    sky.setColorAt(1, Qt::darkBlue);
    p.fillRect(image.rect(), sky);
    p.setBrush(Qt::yellow);
    p.drawEllipse(image.rect().adjusted(size.width() / 4, size.height() / 4, 0, 0));
    return image;
}
} // namespace

class TestLibraryFiles : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    // Holds the path a tmpfs was mounted on; it stays empty when nothing was mounted, so cleanup
    // knows whether to unmount.
    QString mounted;

    QString folder() const { return dir->path() + QStringLiteral("/Pics/BilderD/Level1"); }
    // Mounting needs privileges the test may lack; returning false lets the caller skip instead of
    // failing. mounted is set only after success.
    bool mountSmall(const QString &options) {
        QProcess mount;
        mount.start(QStringLiteral("mount"),
                    {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"), options,
                     QStringLiteral("tmpfs"), folder()});
        if (!mount.waitForFinished() || mount.exitCode() != 0)
            return false;
        mounted = folder();
        return true;
    }

private Q_SLOTS:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir().mkpath(folder()));
    }
    void cleanup() {
        if (!mounted.isEmpty())
            QProcess::execute(QStringLiteral("umount"), {mounted});
        mounted.clear();
        // The unreadable-folder row removes the read right, so it is restored before the directory
        // is deleted. Unmounting comes first so the tmpfs does not hide or block the removal.
        QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        dir.reset();
    }

    // What the game decodes of a saved picture: its preview where one fits,
    // as large as the game shows a picture of that folder.
    void savedPictureCarriesAPreview_data() {
        // A 2000 x 1500 drawing is saved at 1024 x 768. The Level1 preview is 353 x 265, while a
        // background gets the larger 694 x 521. A 300 x 200 drawing is saved as is with no
        // preview; the empty preview bytes decode to a null image of size 0 x 0.
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QImage>("image");
        QTest::addColumn<QSize>("saved");
        QTest::addColumn<QSize>("preview");
        QTest::newRow("photo") << level1 << drawing(QSize(2000, 1500)) << QSize(1024, 768)
                               << QSize(353, 265);
        QTest::newRow("upright photo")
            << level1 << drawing(QSize(1500, 2000)) << QSize(768, 1024) << QSize(281, 374);
        QTest::newRow("small drawing, none needed")
            << level1 << drawing(QSize(300, 200)) << QSize(300, 200) << QSize(0, 0);
        QTest::newRow("background")
            << PictureLibrary::backgroundFolder << drawing(QSize(2000, 1500)) << QSize(1024, 768)
            << QSize(694, 521);
    }
    void savedPictureCarriesAPreview() {
        QFETCH(QString, folder);
        QFETCH(QImage, image);
        QFETCH(QSize, saved);
        QFETCH(QSize, preview);
        const PictureLibrary library(dir->path());
        QVERIFY(QDir().mkpath(library.resolve(folder)));
        QCOMPARE(
            int(libraryfiles::savePicture(library, folder, QStringLiteral("Bild"), image).kind),
            int(Kind::Saved));
        const QString path = library.resolve(folder) + QStringLiteral("/Bild.jpg");
        QCOMPARE(decodePictureFile(path).size(), saved);

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const picturepreview::Found found = picturepreview::find(file);
        QCOMPARE(QImage::fromData(found.jpeg).size(), preview);
        // The full size recorded beside the preview is checked only when a preview exists.
        if (!preview.isEmpty())
            QCOMPARE(found.fullSize, saved);
        const QSize bound =
            folder == level1 ? picturepreview::wordPictureShown : picturepreview::backgroundShown;
        // The expected decode scales until it covers the bound, then is capped at the saved size,
        // so a small picture is never enlarged.
        const QSize shown = saved.scaled(bound, Qt::KeepAspectRatioByExpanding).boundedTo(saved);
        QCOMPARE(decodePictureFile(path, bound).size(), shown);
    }

    // A teacher's strict umask must not hide a new picture from the children
    // in the library the group shares; in a library of one's own it counts.
    void savedPictureModes_data() {
        QTest::addColumn<bool>("groupLibrary");
        QTest::addColumn<int>("mode");
        QTest::newRow("shared through its group") << true << 0664;
        QTest::newRow("of one account") << false << 0600;
    }
    void savedPictureModes() {
        QFETCH(bool, groupLibrary);
        QFETCH(int, mode);
        const QByteArray path = QFile::encodeName(folder());
        // 02775 sets the group-sharing bit that marks a group library; 0755 leaves a library of
        // one account.
        QCOMPARE(::chmod(path.constData(), groupLibrary ? 02775 : 0755), 0);
        // A 077 umask alone would give 0600. The group case expects 0664, so savePicture must set
        // the mode itself there. The old umask is restored straight after the call so later tests
        // are not affected.
        const mode_t before = ::umask(077);
        const auto result = libraryfiles::savePicture(PictureLibrary(dir->path()), level1,
                                                      QStringLiteral("Igel"), drawing({500, 500}));
        ::umask(before);
        QCOMPARE(int(result.kind), int(Kind::Saved));
        struct stat saved;
        QCOMPARE(
            ::stat(QFile::encodeName(folder() + QStringLiteral("/Igel.jpg")).constData(), &saved),
            0);
        // The mask keeps the permission and special bits and drops the file-type bits.
        QCOMPARE(int(saved.st_mode & 07777), mode);
    }

    // mayReplace is the file name already agreed to be replaced. A symlinked Katze.jpg must fail
    // even with that agreement, and also under the lower-case word. Tier.jpg existing without
    // agreement, or TIER.jpg existing when only Tier.jpg was agreed, gives Exists. The expected
    // texts are fragments of the German messages.
    void hazards_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("mayReplace");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("said");
        const int failed = int(Kind::Failed);
        const int exists = int(Kind::Exists);
        QTest::newRow("symlinked target") << "Katze"
                                          << "Katze.jpg" << failed << "keine gewöhnliche Bilddatei";
        QTest::newRow("symlinked target in another case")
            << "katze"
            << "" << failed << "keine gewöhnliche Bilddatei";
        QTest::newRow("file appeared after the question") << "Tier"
                                                          << "" << exists << "";
        QTest::newRow("file replaced by another spelling") << "Tier"
                                                           << "Tier.jpg" << exists << "";
        QTest::newRow("full disk") << "Hund"
                                   << "" << failed << "Der Datenträger ist voll.";
        QTest::newRow("read-only file system") << "Hund"
                                               << "" << failed << "schreibgeschützt";
        QTest::newRow("unreadable folder") << "Hund"
                                           << "" << failed << "kann nicht gelesen werden";
        QTest::newRow("name too long for the file system")
            << QString(300, QLatin1Char('a')) << "" << failed << "für das Dateisystem zu lang";
        QTest::newRow("missing folder") << "Hund"
                                        << "" << failed << "wurde nicht gefunden";
    }
    // Each row's hazard is set up first according to its data tag, and only then is the snapshot
    // taken, so the comparison covers the save alone.
    void hazards() {
        QFETCH(QString, word);
        QFETCH(QString, mayReplace);
        QFETCH(int, kind);
        QFETCH(QString, said);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(Qt::green);
        if (tag.startsWith(QLatin1String("symlinked"))) {
            // The link points outside the library at draussen.txt, whose content hash in the
            // snapshot would change if the save wrote through the link.
            QVERIFY(picturetree::writeFile(dir->path() + "/draussen.txt", "nicht überschreiben"));
            QVERIFY(QFile::link(dir->path() + "/draussen.txt", folder() + "/Katze.jpg"));
        } else if (tag == QLatin1String("file appeared after the question")) {
            QVERIFY(picturetree::writeImage(folder() + "/Tier.jpg", QSize(7, 7)));
        } else if (tag == QLatin1String("file replaced by another spelling")) {
            QVERIFY(picturetree::writeImage(folder() + "/TIER.jpg", QSize(7, 7)));
        } else if (tag == QLatin1String("full disk")) {
            if (!mountSmall(QStringLiteral("size=64k")))
                QSKIP("this machine does not let a test mount a small file system");
            // Noise is used so the JPEG cannot fit in 64 KiB.
            image = noise(QSize(800, 600));
        } else if (tag == QLatin1String("read-only file system")) {
            if (!mountSmall(QStringLiteral("ro,size=64k")))
                QSKIP("this machine does not let a test mount a small file system");
        } else if (tag == QLatin1String("unreadable folder")) {
            // Root ignores missing read rights, so the hazard cannot be set up there.
            if (geteuid() == 0)
                QSKIP("root reads every folder");
            QVERIFY(QFile::setPermissions(folder(), QFile::WriteOwner | QFile::ExeOwner));
        } else if (tag == QLatin1String("missing folder")) {
            QVERIFY(QDir(folder()).removeRecursively());
        }
        const QStringList before = snapshot(dir->path());

        const PictureLibrary library(dir->path());
        const libraryfiles::SaveOutcome outcome =
            libraryfiles::savePicture(library, level1, word, image, mayReplace);
        QCOMPARE(int(outcome.kind), kind);
        QVERIFY2(outcome.problem.contains(said), qPrintable(outcome.problem));
        // Nothing written, nothing left behind, nothing outside touched.
        QCOMPARE(snapshot(dir->path()), before);
        // A long word is shortened in the message, never spread across it.
        QVERIFY(outcome.problem.size() < 400);
    }

    // The tmpfs is mounted writable first so the file can be created, then remounted read-only. An
    // empty string from removeFile means success, and a missing file counts as success too.
    void deletingFromAReadOnlyLibraryIsReported() {
        if (!mountSmall(QStringLiteral("size=64k")))
            QSKIP("this machine does not let a test mount a small file system");
        const QString file = folder() + QStringLiteral("/Hund.jpg");
        QVERIFY(picturetree::writeImage(file));
        QCOMPARE(QProcess::execute(QStringLiteral("mount"),
                                   {QStringLiteral("-o"), QStringLiteral("remount,ro"), folder()}),
                 0);
        const QString said = libraryfiles::removeFile(file);
        QVERIFY2(said.contains(QStringLiteral("\u201EHund.jpg\u201C konnte nicht gelöscht werden")),
                 qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("schreibgeschützt")), qPrintable(said));
        QVERIFY(QFile::exists(file));
        // A file that is already gone is no failure.
        QVERIFY(libraryfiles::removeFile(folder() + QStringLiteral("/Fehlt.jpg")).isEmpty());
    }

    // Each helper receives the library root, the folder and 13 words: 12 of its own plus the
    // shared Tier, giving 26 result lines in total. The " saved" filter also matches "Tier saved",
    // so 24 own pictures plus one Tier make 25. Exactly 25 files, hidden ones included, shows no
    // temporary file was left behind.
    void twoProgramsSavingAtOnceLeaveWholePictures() {
        const PictureLibrary library(dir->path());
        QStringList first{dir->path(), level1}, second{dir->path(), level1};
        for (int i = 0; i < 12; ++i) {
            first << QStringLiteral("Ast%1").arg(QChar('a' + i));
            second << QStringLiteral("Bus%1").arg(QChar('a' + i));
        }
        first << QStringLiteral("Tier");
        second << QStringLiteral("Tier");
        QProcess a, b;
        a.start(QStringLiteral(TF_SAVE_HELPER), first);
        b.start(QStringLiteral(TF_SAVE_HELPER), second);
        // Each helper gets up to 60 seconds.
        QVERIFY(a.waitForFinished(60000) && b.waitForFinished(60000));
        const QStringList lines =
            QString::fromUtf8(a.readAllStandardOutput() + b.readAllStandardOutput())
                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 26);
        // One program gets "Tier"; the other learns that it is taken.
        QCOMPARE(lines.count(QStringLiteral("Tier saved")), 1);
        QCOMPARE(lines.count(QStringLiteral("Tier exists")), 1);
        QCOMPARE(lines.filter(QStringLiteral(" saved")).size(), 25);

        const QStringList files = QDir(folder()).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(files.size(), 25);
        for (const QString &file : files) {
            const QImage picture(QDir(folder()).filePath(file));
            // Every file decodes at the helper's 900 x 700 size. A saturated pixel in the last row
            // shows the data reached the end of the file.
            QCOMPARE(picture.size(), QSize(900, 700));
            // The last rows decode too: the file is whole.
            QVERIFY(picture.pixelColor(450, 699).saturation() > 150);
        }
    }
};

QTEST_GUILESS_MAIN(TestLibraryFiles)
#include "test_libraryfiles.moc"
