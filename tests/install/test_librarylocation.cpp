/*
 * Tests how the program finds its picture library and makes the user's copy. It covers the order
 * of candidate folders, recognising a library root, explaining why a folder holds no library,
 * copying a shipped library, and locate() from start to end. initTestCase builds fixed folders
 * once inside one shared temporary folder: a library with upper-case names, one with lower-case
 * names, one with only letters, an empty folder, and a plain file. The tests for locate set HOME,
 * XDG_DATA_HOME, XDG_DATA_DIRS and the working folder before each call, and put the working folder
 * back afterwards. The permission tests use shareReadOnly and asAnotherAccount to see a library as
 * an account that does not own it.
 */
#include "picturetree.h"

#include "app/appidentity.h"
#include "library/librarylocation.h"
#include "library/libraryuse.h"
#include "library/picturelibrary.h"
#include "teacher/libraryfiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace librarylocation;

namespace {
// Counts the files in all subfolders, hidden ones included, so a copy can be checked to hold as
// many files as its source.
int fileCount(const QString &dir) {
    int n = 0;
    for (QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         it.hasNext(); it.next())
        ++n;
    return n;
}

// Lists everything except . and .., hidden entries included, so any leftover from a failed copy
// would show.
QStringList entries(const QString &dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Runs `check` as an account that owns none of the test's files: root
// borrows the rights of "nobody" for the moment; anyone else is such an
// account already.
template <class Check> auto asAnotherAccount(Check check) {
    // Only root switches accounts; seteuid changes the effective ID, so root can get its rights
    // back. Either failure aborts the run rather than let later tests run as the wrong account.
    const bool root = ::geteuid() == 0;
    if (root && ::seteuid(65534) != 0)
        qFatal("cannot borrow the rights of nobody");
    const auto result = check();
    if (root && ::seteuid(0) != 0)
        qFatal("cannot become root again");
    return result;
}

// Folders everyone reads and only the owner writes, files everyone reads.
void shareReadOnly(const QString &dir) {
    // These are mode 0755 for folders and 0644 for files; other accounts need the execute bit to
    // enter a folder.
    const auto folder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                        QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    // The top folder is set first, then each entry as the iterator reaches it.
    QFile::setPermissions(dir, folder);
    for (QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        QFile::setPermissions(path, it.fileInfo().isDir()
                                        ? folder
                                        : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                              QFile::ReadOther);
    }
}
} // namespace

class TestLibraryLocation : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString path(const QString &relative) const { return dir.filePath(relative); }

private Q_SLOTS:
    void initTestCase() {
        appidentity::setNames();
        picturetree::makeFolder(dir.path(), QStringLiteral("bibliothek/Pics/BilderD/Level1"),
                                {QStringLiteral("Hund")});
        picturetree::makeFolder(dir.path(), QStringLiteral("klein/pics/bildere/level1"),
                                {QStringLiteral("dog")});
        picturetree::makeFolder(dir.path(), QStringLiteral("nurbuchstaben/Pics/Buchstaben"),
                                {QStringLiteral("a")});
        QDir().mkpath(path(QStringLiteral("leer")));
        picturetree::writeFile(path(QStringLiteral("datei")), "kein Ordner");
    }

    // The order alone, over folders that hold a library or not.
    void choose_data() {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<QString>("settings");
        // In each row, the command line and settings cells name a candidate or are empty; wf and
        // ul are always passed.
        QTest::addColumn<QString>("libraries"); // the candidates holding one, comma-separated
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("root");
        QTest::addColumn<bool>("refused");
        const auto cl = int(Source::CommandLine), st = int(Source::Settings),
                   wf = int(Source::WorkingFolder), ul = int(Source::UserLibrary);
        // The first candidate that holds a library wins, and empty or non-library settings are
        // skipped. The user library is taken last even when it holds nothing yet. A command line
        // naming no library is refused: the problem is set and the root is empty, but the source
        // is still the command line.
        QTest::newRow("command line first") << "cl" << "st" << "cl,st,wf,ul" << cl << "cl" << false;
        QTest::newRow("then the settings") << "" << "st" << "st,wf,ul" << st << "st" << false;
        QTest::newRow("then the working folder") << "" << "" << "wf,ul" << wf << "wf" << false;
        QTest::newRow("settings naming no library fall through")
            << "" << "st" << "wf,ul" << wf << "wf" << false;
        QTest::newRow("user library last, even before it exists")
            << "" << "st" << "" << ul << "ul" << false;
        QTest::newRow("command line naming no library is refused")
            << "cl" << "st" << "st,wf,ul" << cl << "" << true;
    }
    void choose() {
        QFETCH(QString, commandLine);
        QFETCH(QString, settings);
        QFETCH(QString, libraries);
        QFETCH(int, source);
        QFETCH(QString, root);
        QFETCH(bool, refused);
        const QStringList holding = libraries.split(QLatin1Char(','), Qt::SkipEmptyParts);
        // Answers each candidate's root from the list alone: the name itself if listed, otherwise
        // empty. This tests choose without touching the disk.
        const auto rootOf = [&](const QString &d) { return holding.contains(d) ? d : QString(); };
        const Choice choice =
            librarylocation::choose({commandLine, settings, QStringLiteral("wf"),
                                     QStringLiteral("ul")},
                                    rootOf);
        QCOMPARE(int(choice.source), source);
        QCOMPARE(choice.root, root);
        QCOMPARE(!choice.problem.isEmpty(), refused);
    }

    void libraryRoot_data() {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("root");
        // Either the folder holding Pics or Pics itself is accepted, with or without a trailing
        // slash, and names match in any case. A folder with letters only, an empty folder, a file
        // or a missing path gives an empty root.
        QTest::newRow("folder holding Pics") << "bibliothek" << "bibliothek";
        QTest::newRow("the Pics folder itself") << "bibliothek/Pics" << "bibliothek";
        QTest::newRow("trailing slash") << "bibliothek/Pics/" << "bibliothek";
        QTest::newRow("names in any case") << "klein/pics" << "klein";
        QTest::newRow("no word folders") << "nurbuchstaben" << "";
        QTest::newRow("empty folder") << "leer" << "";
        QTest::newRow("a file") << "datei" << "";
        QTest::newRow("missing") << "fehlt" << "";
    }
    void libraryRoot() {
        QFETCH(QString, given);
        QFETCH(QString, root);
        // An empty expected root stays empty; any other is made absolute the same way as the given
        // path.
        QCOMPARE(librarylocation::libraryRoot(path(given)), root.isEmpty() ? root : path(root));
    }

    void whyNoLibraryNamesTheFolder_data() {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "fehlt" << "nicht gefunden";
        QTest::newRow("a file") << "datei" << "ist eine Datei";
        QTest::newRow("no word folders") << "nurbuchstaben" << "keine Bildersammlung";
    }
    void whyNoLibraryNamesTheFolder() {
        QFETCH(QString, given);
        QFETCH(QString, reason);
        const QString text = whyNoLibrary(path(given));
        QVERIFY2(text.contains(reason), qPrintable(text));
        // The folder must appear in native separators, as the user would type it.
        QVERIFY2(text.contains(QDir::toNativeSeparators(path(given))), qPrintable(text));
    }

    void copyMakesAWritableWholeLibrary() {
        QTemporaryDir shipped, user;
        picturetree::makeLibrary(shipped.path(), 25);
        const QString source = shipped.filePath(QStringLiteral("Pics"));
        // Installed files are read-only for the user.
        const QString hund = QStringLiteral("/BilderD/Level1/Aaa.jpg");
        // Owner and others may only read this file, as in an installed library.
        QFile::setPermissions(source + hund, QFile::ReadOwner | QFile::ReadOther);

        // copyLibrary returns an empty string when it succeeds.
        QCOMPARE(copyLibrary(source, user.path()), QString());
        const QString target = user.filePath(QStringLiteral("Pics"));
        QCOMPARE(fileCount(target), fileCount(source));
        // The copy is writable by its owner even though the source file was read-only, and Pics is
        // the only thing created in the user folder.
        QVERIFY(QFileInfo(target + hund).permissions() & QFile::WriteOwner);
        QCOMPARE(entries(user.path()), QStringList{QStringLiteral("Pics")});

        // A second start keeps what the teacher changed meanwhile.
        QVERIFY(QFile::remove(target + hund));
        QCOMPARE(copyLibrary(source, user.path()), QString());
        // The removed file does not come back, so an existing copy is left as it is.
        QVERIFY(!QFile::exists(target + hund));
    }

    // A disk that fills up half way: the file size limit makes every write
    // beyond it fail, as a full disk would, even for root.
    void failedCopyLeavesNothingBehind() {
        QTemporaryDir shipped, user;
        picturetree::makeLibrary(shipped.path(), 25);
        picturetree::writeFile(shipped.filePath(QStringLiteral("Pics/BilderD/Level1/Riese.jpg")),
                               QByteArray(256 * 1024, 'x'));
        // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the
        // process. The 64 KiB limit lies below the 256 KiB file.
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit small = saved;
        small.rlim_cur = 64 * 1024;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        const QString failed =
            copyLibrary(shipped.filePath(QStringLiteral("Pics")), user.path());
        // The limit and the handler are restored before any check, because a failing QCOMPARE
        // returns from the test at once.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);

        QVERIFY2(failed.contains(QStringLiteral("konnte nicht")), qPrintable(failed));
        // Nothing may remain in the user folder, not even a partial Pics.
        QCOMPARE(entries(user.path()), QStringList());
    }

    // The program as installed: an empty working folder, a library in the
    // data folders, nothing of the user's yet.
    void firstStartCopiesTheLibraryAndTheTeacherSavesThere() {
        QTemporaryDir root;
        const QString home = root.filePath(QStringLiteral("home"));
        const QString share = root.filePath(QStringLiteral("usr/share"));
        const QString work = root.filePath(QStringLiteral("leer"));
        QVERIFY(QDir().mkpath(home) && QDir().mkpath(work));
        picturetree::makeLibrary(share + QStringLiteral("/tintenfunkel"), 25);
        // With XDG_DATA_HOME unset, the data home is HOME/.local/share, as the XDG base-directory
        // rules give it; the installed library is looked for in XDG_DATA_DIRS.
        qputenv("HOME", home.toLocal8Bit());
        qunsetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_DIRS", share.toLocal8Bit());
        const QString before = QDir::currentPath();
        // The working folder is empty, so the working-folder candidate holds no library.
        QVERIFY(QDir::setCurrent(work));
        QSettings settings(root.filePath(QStringLiteral("tintenfunkel.conf")),
                           QSettings::IniFormat);

        // --version names the copy to be and makes nothing.
        const Located named = locate({}, settings, FirstUse::OnlyName);
        const QString userRoot = home + QStringLiteral("/.local/share/tintenfunkel");
        QCOMPARE(named.root, userRoot);
        QCOMPARE(named.problem, QString());
        // Naming the copy creates nothing in HOME.
        QCOMPARE(entries(home), QStringList());

        const Located located = locate({}, settings);
        QDir::setCurrent(before);
        QCOMPARE(located.problem, QString());
        QCOMPARE(located.root, userRoot);
        QCOMPARE(fileCount(userRoot + QStringLiteral("/Pics")),
                 fileCount(share + QStringLiteral("/tintenfunkel/Pics")));

        QImage picture(30, 20, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        // The folder is given with backslashes; the picture must land in the user's copy and leave
        // the installed library unchanged.
        QVERIFY(libraryfiles::savePicture(PictureLibrary(located.root),
                                          QStringLiteral("Pics\\BilderD\\Level1"),
                                          QStringLiteral("Igel"), picture)
                    .kind == libraryfiles::SaveOutcome::Kind::Saved);
        QVERIFY(QFile::exists(userRoot + QStringLiteral("/Pics/BilderD/Level1/Igel.jpg")));
        QVERIFY(!QFile::exists(share + QStringLiteral("/tintenfunkel/Pics/BilderD/Level1/Igel.jpg")));

        // An administrator's library wins over the user's copy.
        settings.setValue(QStringLiteral("library"), path(QStringLiteral("bibliothek")));
        QCOMPARE(locate({}, settings).root, path(QStringLiteral("bibliothek")));
        // A library named in the settings is used, so there is no fallback to explain.
        QCOMPARE(locate({}, settings).fallbackReason, QString());
        // One that is not there (a share not mounted) leaves the class the
        // user's copy, and the teacher area says so.
        settings.setValue(QStringLiteral("library"), path(QStringLiteral("fehlt")));
        QVERIFY(QDir::setCurrent(work));
        const Located fallback = locate({}, settings);
        QDir::setCurrent(before);
        QCOMPARE(fallback.root, userRoot);
        // The fallback reason names the missing folder, says it was not found, and names the Pics
        // folder of the copy now in use.
        QVERIFY2(fallback.fallbackReason.contains(path(QStringLiteral("fehlt"))) &&
                     fallback.fallbackReason.contains(QStringLiteral("nicht gefunden")) &&
                     fallback.fallbackReason.contains(userRoot + QStringLiteral("/Pics")),
                 qPrintable(fallback.fallbackReason));
    }

    // No copy can be made (a file where the data folder belongs): the
    // installed library plays, and the teacher area says why it cannot
    // change it.
    void failedCopyFallsBackToTheInstalledLibrary() {
        QTemporaryDir root;
        const QString home = root.filePath(QStringLiteral("home"));
        const QString share = root.filePath(QStringLiteral("usr/share"));
        picturetree::makeLibrary(share + QStringLiteral("/tintenfunkel"), 25);
        QVERIFY(QDir().mkpath(home));
        // A file at HOME/.local blocks creating the data folder.
        picturetree::writeFile(home + QStringLiteral("/.local"), "kein Ordner");
        qputenv("HOME", home.toLocal8Bit());
        qunsetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_DIRS", share.toLocal8Bit());
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(root.path()));
        QSettings settings(root.filePath(QStringLiteral("tintenfunkel.conf")),
                           QSettings::IniFormat);
        const Located located = locate({}, settings);
        QDir::setCurrent(before);
        // No problem is reported because the installed library still plays; only the fallback
        // reason explains that the copy failed.
        QCOMPARE(located.problem, QString());
        QCOMPARE(located.root, share + QStringLiteral("/tintenfunkel"));
        QVERIFY2(located.fallbackReason.contains(QStringLiteral("konnte nicht angelegt werden")) &&
                     located.fallbackReason.contains(share + QStringLiteral("/tintenfunkel/Pics")),
                 qPrintable(located.fallbackReason));
    }

    // A library the account may read but not write: it plays, and only
    // the teacher area is closed.
    void accountMayChangeOnlyWhereItMayWrite() {
        QTemporaryDir root;
        picturetree::makeLibrary(root.path(), 25);
        // True for the owner of the library and false for a missing folder.
        QVERIFY(LibraryUse::accountMayChange(root.path()));
        QVERIFY(!LibraryUse::accountMayChange(root.filePath(QStringLiteral("fehlt"))));
        shareReadOnly(root.path());
        QVERIFY(!asAnotherAccount([&] { return LibraryUse::accountMayChange(root.path()); }));
        // Reading is enough for libraryRoot, so the other account still finds the library it may
        // not change.
        QCOMPARE(asAnotherAccount([&] { return librarylocation::libraryRoot(root.path()); }), root.path());

        // One folder deep down that the account may write is not enough.
        const QString level = root.filePath(QStringLiteral("Pics/BilderE/Level3"));
        QFile::setPermissions(level, QFile::permissions(level) | QFile::WriteOther);
        QVERIFY(!asAnotherAccount([&] { return LibraryUse::accountMayChange(root.path()); }));
    }

    void unreadableLibraryIsNamed() {
        QTemporaryDir root;
        picturetree::makeLibrary(root.path(), 25);
        shareReadOnly(root.path());
        const QString pics = root.filePath(QStringLiteral("Pics"));
        // Pics becomes 0700, so another account may not read or enter it.
        QFile::setPermissions(pics, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString why = asAnotherAccount([&] { return whyNoLibrary(root.path()); });
        // The text says the account may not use the folder and names Pics itself, not the root.
        QVERIFY2(why.contains(QStringLiteral("darf den Ordner")) && why.contains(pics),
                 qPrintable(why));
        QCOMPARE(asAnotherAccount([&] { return librarylocation::libraryRoot(root.path()); }), QString());
    }

    void nothingInstalledIsSaidClearly() {
        QTemporaryDir root;
        qputenv("HOME", root.path().toLocal8Bit());
        qunsetenv("XDG_DATA_HOME");
        // XDG_DATA_DIRS names a folder that does not exist, and the working folder and settings
        // hold no library, so no candidate holds one.
        qputenv("XDG_DATA_DIRS", root.filePath(QStringLiteral("nichts")).toLocal8Bit());
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(root.path()));
        QSettings settings(root.filePath(QStringLiteral("tintenfunkel.conf")),
                           QSettings::IniFormat);
        const Located located = locate({}, settings);
        QDir::setCurrent(before);
        QVERIFY(located.root.isEmpty());
        QVERIFY2(located.problem.contains(QStringLiteral("keine Bildersammlung")),
                 qPrintable(located.problem));
        // When there is nothing to copy, no data folder is created in HOME.
        QVERIFY(!QFileInfo::exists(root.filePath(QStringLiteral(".local"))));
    }
};

QTEST_MAIN(TestLibraryLocation)
#include "test_librarylocation.moc"
