/*
 * Checks LinkSafeFile, which writes into a temporary file beside the target and renames it over
 * the target on commit. It refuses links, folders, pipes and temporary names that are already
 * taken. Each test gets a new QTemporaryDir holding the shared folder "geteilt" and a victim file
 * outside it that planted links point to. The tests check that the victim's bytes never change and
 * that no stray names stay in the folder. fullDiskKeepsTheOldFile mounts a 64 KiB tmpfs over the
 * folder, and cleanup unmounts it before the directory is removed.
 */
#include "folderlook.h"
#include "picturetree.h"

#include "sharedfiles/linksafefile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// Content of the file outside the shared folder; it must read the same after every test.
const QByteArray victimBytes = "pbkdf2-sha256$100000$salz$schluessel\n";
const QByteArray oldBytes = "die bisherige Liste\n";
const QByteArray newBytes = "die neue Liste\n";
const QString targetName = QStringLiteral("Klassenliste.json");
// Matches the name passed to setTemporaryName, so a test can plant something at exactly that path.
const QString temporaryName = QStringLiteral(".Klassenliste.json.fest.part");

// Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the file type.
// lstat does not follow a link, and -1 means lstat failed.
int modeOf(const QString &path) {
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}
} // namespace

class TestLinkSafeFile : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Holds the mount point only while a tmpfs is mounted, so cleanup knows to unmount it.
    QString m_mounted;

    // The shared folder; the victim lives outside it.
    QString folder() const { return m_dir->filePath(QStringLiteral("geteilt")); }
    QString target() const { return folder() + QLatin1Char('/') + targetName; }
    QString victim() const { return m_dir->filePath(QStringLiteral("passwort")); }

private Q_SLOTS:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir().mkpath(folder()));
        QVERIFY(picturetree::writeFile(victim(), victimBytes));
    }
    void cleanup() {
        if (!m_mounted.isEmpty())
            QProcess::execute(QStringLiteral("umount"), {m_mounted});
        m_mounted.clear();
        m_dir.reset();
    }

    // Whatever the umask, the temporary file has its final mode while it is
    // still empty, and the target keeps its old content until the rename.
    void modeFromTheStart_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("mask");
        QTest::addColumn<bool>("oldFile");
        // With umask 077, creating with 0664 would give 0664 & ~077 = 0600, so demanding exactly
        // 0664 shows the mode is set regardless of the umask.
        QTest::newRow("teachers' copy, nothing masked") << 0640 << 0 << false;
        QTest::newRow("class list, strict umask, replacing") << 0664 << 077 << true;
        QTest::newRow("private, usual umask, replacing") << 0600 << 022 << true;
    }
    void modeFromTheStart() {
        QFETCH(int, mode);
        QFETCH(int, mask);
        QFETCH(bool, oldFile);
        if (oldFile)
            QVERIFY(picturetree::writeFile(target(), oldBytes));
        LinkSafeFile file(target(), mode_t(mode));
        // The umask is process-wide, so it is changed only around open and restored at once.
        const mode_t before = ::umask(mode_t(mask));
        const bool opened = file.open(QIODevice::WriteOnly);
        ::umask(before);
        QVERIFY2(opened, qPrintable(file.errorString()));

        struct stat st;
        // lstat is used so that a link in the temporary file's place would not pass as a regular
        // file.
        QCOMPARE(::lstat(QFile::encodeName(file.temporaryPath()).constData(), &st), 0);
        QVERIFY(S_ISREG(st.st_mode));
        QCOMPARE(int(st.st_mode & 07777), mode);
        QCOMPARE(qint64(st.st_size), qint64(0));
        QCOMPARE(file.write(newBytes), newBytes.size());
        QCOMPARE(contentOf(target()), oldFile ? oldBytes : QByteArray());

        QVERIFY2(file.commit(), qPrintable(file.errorString()));
        QCOMPARE(contentOf(target()), newBytes);
        QCOMPARE(modeOf(target()), mode);
        // After commit only the target remains; the temporary file is gone.
        QCOMPARE(namesIn(folder()), QStringList{targetName});
    }

    // Whatever stands in the target's or the temporary file's place is
    // refused with a sentence naming the file, never followed, never
    // removed; nothing of the write stays behind.
    void unfitPlacesAreRefused_data() {
        QTest::addColumn<QString>("plant");
        QTest::addColumn<bool>("whileWriting");
        QTest::addColumn<bool>("onlyNew");
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("said");
        using F = LinkSafeFile::Failure;
        QTest::newRow("link to another file")
            << "link" << false << false << int(F::Link) << "Verknüpfung";
        QTest::newRow("link planted while writing")
            << "link" << true << false << int(F::Link) << "Verknüpfung";
        QTest::newRow("link to nowhere")
            << "dangling link" << false << false << int(F::Link) << "Verknüpfung";
        QTest::newRow("folder") << "folder" << false << false << int(F::Directory) << "Ordner";
        QTest::newRow("folder made while writing")
            << "folder" << true << false << int(F::Directory) << "Ordner";
        QTest::newRow("named pipe")
            << "pipe" << false << false << int(F::NotRegularFile) << "keine gewöhnliche Datei";
        QTest::newRow("temporary name taken")
            << "temporary file" << false << false << int(F::TemporaryExists) << "Zwischendatei";
        QTest::newRow("temporary name is a link")
            << "temporary link" << false << false << int(F::TemporaryExists) << "Zwischendatei";
        QTest::newRow("file appeared where only a new one may go")
            << "file" << true << true << int(F::TargetExists) << "es gibt sie schon";
    }
    void unfitPlacesAreRefused() {
        QFETCH(QString, plant);
        QFETCH(bool, whileWriting);
        QFETCH(bool, onlyNew);
        QFETCH(int, failure);
        QFETCH(QString, said);
        const QString nowhere = m_dir->filePath(QStringLiteral("nirgends"));
        // Rows whose plant starts with "temporary" plant at the temporary file's path; all others
        // plant at the target.
        const QString at = plant.startsWith(QLatin1String("temporary"))
                               ? folder() + QLatin1Char('/') + temporaryName
                               : target();
        // Links point to the victim, or for "dangling link" to a path that is never created.
        // "file" and "temporary file" write oldBytes.
        const auto plantIt = [&] {
            const QByteArray path = QFile::encodeName(at);
            if (plant.endsWith(QLatin1String("link")))
                return QFile::link(plant == QLatin1String("dangling link") ? nowhere : victim(),
                                   at);
            if (plant == QLatin1String("folder"))
                return QDir().mkdir(at);
            if (plant == QLatin1String("pipe"))
                return ::mkfifo(path.constData(), 0644) == 0;
            return picturetree::writeFile(at, oldBytes);
        };

        LinkSafeFile file(target(), 0644);
        file.setTemporaryName(temporaryName);
        if (onlyNew)
            file.setReplacing(LinkSafeFile::Replacing::Nothing);
        // Planting before open means open must refuse; planting after the write means commit must
        // refuse.
        if (!whileWriting)
            QVERIFY(plantIt());
        const bool opened = file.open(QIODevice::WriteOnly);
        if (opened)
            QCOMPARE(file.write(newBytes), newBytes.size());
        if (whileWriting)
            QVERIFY(plantIt());
        // Everything planted must stay; only the temporary file created by a successful open has
        // to be gone.
        QStringList expected = namesIn(folder());
        if (opened)
            expected.removeOne(temporaryName);

        // commit is only tried when open succeeded.
        QVERIFY(!opened || !file.commit());
        QCOMPARE(int(file.failure()), failure);
        QVERIFY2(file.errorString().contains(said), qPrintable(file.errorString()));
        QVERIFY2(file.errorString().contains(targetName), qPrintable(file.errorString()));
        QCOMPARE(namesIn(folder()), expected);
        QCOMPARE(contentOf(victim()), victimBytes);
        // The dangling link was not followed, so nothing was created at its destination.
        QVERIFY(!QFileInfo::exists(nowhere));
        if (plant.endsWith(QLatin1String("file")))
            QCOMPARE(contentOf(at), oldBytes);
    }

    // A full disk is said, and the old file stays whole.
    void fullDiskKeepsTheOldFile() {
        // Mounting usually needs privileges, so the test is skipped where mount fails.
        QProcess mount;
        mount.start(QStringLiteral("mount"),
                    {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                     QStringLiteral("size=64k"), QStringLiteral("tmpfs"), folder()});
        if (!mount.waitForFinished() || mount.exitCode() != 0)
            QSKIP("this machine does not let a test mount a small file system");
        m_mounted = folder();
        QVERIFY(picturetree::writeFile(target(), oldBytes));

        // 256 KiB cannot fit on the 64 KiB file system.
        const QString said = writeLinkSafe(target(), QByteArray(256 * 1024, 'x'), 0644);
        QVERIFY2(said.contains(QStringLiteral("der Datenträger ist voll")), qPrintable(said));
        QVERIFY2(said.contains(targetName), qPrintable(said));
        QCOMPARE(contentOf(target()), oldBytes);
        QCOMPARE(namesIn(folder()), QStringList{targetName});
    }
};

QTEST_GUILESS_MAIN(TestLinkSafeFile)
#include "test_linksafefile.moc"
