/*
 * Tests the teacher's picture manager screen end to end through a TestApp that records dialogs
 * instead of showing them. Each test function gets a fresh app from init, which builds a throwaway
 * picture tree with seven target folders and a source folder of awkward files, shows the start
 * screen and then the manager, and points the folder list at the source. Tests reach the screen
 * only through its named controls, looked up anew on every call so that a reloaded manager is
 * followed. Results are read back from the files on disk via tree(), from the recorded dialog
 * calls and from the status labels. Answers and chosen file names are queued on the recorder
 * before the click that needs them.
 */
#include "picturetree.h"
#include "testapp.h"

#include "app/art.h"
#include "app/imagebox.h"
#include "app/look.h"
#include "library/drawnletter.h"
#include "program/startscreen.h"
#include "teacher/cropview.h"
#include "teacher/drivelist.h"
#include "teacher/drives.h"
#include "teacher/filelist.h"
#include "teacher/folderlist.h"
#include "teacher/folderlisting.h"
#include "library/libraryuse.h"
#include "teacher/managerscreen.h"
#include "teacher/passwordplace.h"
#include "teacher/teacheraccount.h"
#include "teacher/teacherscreens.h"
#include "workers/pools.h"

#include <QBuffer>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSlider>
#include <QWheelEvent>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using picturetree::writeFile;
using picturetree::writeImage;

namespace {
// The seven folders a save can write into, in the order savesIntoEachTarget_data indexes them: the
// three Deutsch levels, the three Englisch levels, then the background folder. init creates each
// one below the working folder, so every save finds its target present unless a test removes it.
const char *const targetFolders[] = {
    "Pics/BilderD/Level1", "Pics/BilderD/Level2", "Pics/BilderD/Level3",   "Pics/BilderE/Level1",
    "Pics/BilderE/Level2", "Pics/BilderE/Level3", "Pics/Hintergrundbilder"};

// Turns every slash into a backslash, the form the picture library's listFiles and load are given
// here; "Pics/BilderD/Level1" becomes "Pics\BilderD\Level1".
QString backslashed(QString path) {
    return path.replace(QLatin1Char('/'), QLatin1Char('\\'));
}
} // namespace

// Holds one TestApp per test function; init creates it and cleanup destroys it, so no screen, file
// or dialog record carries over between functions or data rows.
class TestManager : public QObject {
    Q_OBJECT

    std::unique_ptr<TestApp> app;
    // Absolute path of the source folder "Quelle" that init fills and opens; some tests delete it
    // or take its write permission away.
    QString source;

    // Looks the screen up on each call instead of keeping a pointer, so after a test unloads and
    // reopens the manager the new instance is the one used; dynamic_cast yields null if the
    // instance is not a ManagerScreen.
    ManagerScreen *manager() {
        return dynamic_cast<ManagerScreen *>(app->screens.instance(ScreenId::Manager));
    }
    // Finds a manager control by object name and type; Q_ASSERT stops only debug builds when
    // nothing is found.
    template <class T> T *control(const QString &name) {
        T *c = manager()->control<T>(name);
        Q_ASSERT(c);
        return c;
    }
    // Each accessor resolves the manager's own control name through control(), so a renamed
    // control shows up in these few lines.
    FolderList *folders() { return control<FolderList>(QStringLiteral("Dirverzeichnis")); }
    FileList *files() { return control<FileList>(QStringLiteral("filanzeige")); }
    CropView *preview() { return control<CropView>(QStringLiteral("Image1")); }
    QSlider *sideSlider() { return control<QSlider>(QStringLiteral("sldausschnitt")); }
    QLineEdit *word() { return control<QLineEdit>(QStringLiteral("txteingabe")); }
    QComboBox *drives() { return control<QComboBox>(QStringLiteral("drvlaufwerke")); }
    // Both labels are read at call time, so a test sees the text as it stands after its last
    // action.
    QString status() { return control<QLabel>(QStringLiteral("lblstatus"))->text(); }
    QString verdict() { return control<QLabel>(QStringLiteral("lblwortprobe"))->text(); }
    // QPushButton::click does nothing while the button is disabled; refusedWords relies on that to
    // show a refused word causes no dialog.
    void click(const QString &button) { control<QPushButton>(button)->click(); }

    // Names in the order the file list shows them, so comparisons also check the sorting.
    QStringList listed() {
        QStringList names;
        for (int i = 0; i < files()->count(); ++i)
            names << files()->item(i)->text();
        return names;
    }
    void pick(const QString &name) {
        // Exact, case-sensitive match; the name must occur exactly once, so "Hund.jpg" and
        // "hund.jpg" would be different entries.
        const QList<QListWidgetItem *> found = files()->findItems(name, Qt::MatchExactly);
        QVERIFY2(found.size() == 1, qPrintable(name));
        files()->setCurrentItem(found.first());
        // The photo is read off the window thread.
        QTRY_VERIFY(!preview()->isWaiting());
    }
    // The word is typed after the pick because a failed pick empties the word field, as
    // previewKeepsItsPictureWhenAFileIsNoPicture shows.
    void previewAndName(const QString &file, const QString &typed) {
        pick(file);
        word()->setText(typed);
    }
    // Absolute path below the app's working folder; at("Pics") is the root followed by "/Pics".
    QString at(const QString &relative) const { return app->root() + QLatin1Char('/') + relative; }

    // Every entry below the working folder with its size: what a save or
    // delete changed.
    QStringList tree() const {
        // Each entry is its path relative to the root, a colon and its size in bytes, or -1 for a
        // folder, as in "Pics:-1"; hidden and system entries are included so that a stray
        // temporary file also counts as a change.
        QStringList out;
        QDirIterator it(app->root(),
                        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            out << QDir(app->root()).relativeFilePath(it.filePath()) + QLatin1Char(':') +
                       QString::number(it.fileInfo().isFile() ? it.fileInfo().size() : -1);
        }
        // Sorted so two snapshots compare equal whatever order the iterator walked the tree in.
        out.sort();
        return out;
    }

    // Keeps only plain messages and drops questions and file dialogs, so a test can demand that no
    // error was shown while questions were still asked.
    QList<RecordingDialogs::Call> messages() const {
        QList<RecordingDialogs::Call> out;
        for (const auto &call : app->dialogs.calls) {
            if (call.kind == RecordingDialogs::Kind::Message)
                out << call;
        }
        return out;
    }

private Q_SLOTS:
    void init() {
        app = std::make_unique<TestApp>();
        // The start screen is registered beside the teacher screens because the manager is entered
        // from it and backAndMenu expects it to stay visible once the manager is left.
        app->screens.registerScreen(ScreenId::Start,
                                    [](Screens &s) { return std::make_unique<StartScreen>(s); });
        registerTeacherScreens(app->screens);
        picturetree::makeLetters(app->root());
        for (const char *folder : targetFolders)
            QVERIFY(QDir().mkpath(at(QString::fromLatin1(folder))));
        source = at(QStringLiteral("Quelle"));
        // Each source file covers a case: Hund.jpg is a red 160 x 120 JPEG; Katze.JPG holds blue
        // 200 x 80 PNG bytes under a JPEG name; kaputt.jpg has a picture name but text content;
        // notiz.jpg.bak, .versteckt.jpg and the folder Ordner.jpg must never be listed; foto.jpeg,
        // Zebra.PNG and ente.webp cover other endings and letter cases.
        QVERIFY(writeImage(source + "/Hund.jpg", QSize(160, 120), "JPG", Qt::red));
        QVERIFY(writeImage(source + "/Katze.JPG", QSize(200, 80), "PNG", Qt::blue));
        QVERIFY(writeFile(source + "/kaputt.jpg", "kein Bild"));
        QVERIFY(writeImage(source + "/notiz.jpg.bak", QSize(8, 8), "JPG"));
        QVERIFY(writeImage(source + "/foto.jpeg", QSize(8, 8), "JPG"));
        QVERIFY(writeImage(source + "/Zebra.PNG", QSize(8, 8), "PNG"));
        QVERIFY(writeImage(source + "/ente.webp", QSize(8, 8), "WEBP"));
        QVERIFY(writeImage(source + "/.versteckt.jpg", QSize(8, 8), "JPG"));
        QVERIFY(QDir().mkpath(source + "/Ordner.jpg"));
        // A picture one level down, for the browse, drop and double-click tests.
        QVERIFY(writeImage(source + "/Unterordner/Maus.jpg", QSize(8, 8), "JPG"));

        // Start is shown before the manager, so leaving the manager has a screen to return to.
        QVERIFY(app->screens.show(ScreenId::Start));
        QVERIFY(app->screens.show(ScreenId::Manager));
        // Every test begins with the source folder open, so files() lists its pictures.
        folders()->setPath(source);
    }
    void cleanup() {
        // The app goes first, then TestApp settles, so nothing from this function is pending when
        // the next init builds a fresh app.
        app.reset();
        TestApp::settle();
    }

    // Only the final suffix counts, in any case: "Hund.jpg.bak" ends in .bak and "Hund.jpgx" in
    // .jpgx, so both fail, while "Hund.im.Park.jpg" passes; a name that is nothing but the suffix,
    // ".jpg", fails too.
    void pattern_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("listed");
        QTest::newRow("jpg") << "Hund.jpg" << true;
        QTest::newRow("capitals") << "HUND.JPG" << true;
        QTest::newRow("mixed case") << "Hund.jPg" << true;
        QTest::newRow("jpeg") << "Hund.jpeg" << true;
        QTest::newRow("png") << "Hund.png" << true;
        QTest::newRow("gif") << "Hund.GIF" << true;
        QTest::newRow("bmp") << "Hund.bmp" << true;
        QTest::newRow("webp") << "Hund.webp" << true;
        QTest::newRow("dots in the name") << "Hund.im.Park.jpg" << true;
        QTest::newRow("name goes on after .jpg") << "Hund.jpg.bak" << false;
        QTest::newRow(".jpg inside the name") << "Hund.jpgx" << false;
        QTest::newRow("nothing before the dot") << ".jpg" << false;
        QTest::newRow("no dot") << "Hundjpg" << false;
        QTest::newRow("text") << "Hund.txt" << false;
    }
    // Calls the name check directly, without the screen or any file on disk.
    void pattern() {
        QFETCH(QString, name);
        QFETCH(bool, listed);
        QCOMPARE(folderlisting::isPictureName(name), listed);
    }

    // Once with a Pictures folder in the fake home, once without one, where the home itself must
    // serve as the pictures folder.
    void opensInThePicturesFolderThenTheLastOneUsed_data() {
        QTest::addColumn<bool>("picturesFolder");
        QTest::newRow("account with a pictures folder") << true;
        QTest::newRow("account without one") << false;
    }
    void opensInThePicturesFolderThenTheLastOneUsed() {
        QFETCH(bool, picturesFolder);
        const QString home = at(QStringLiteral("heim"));
        QVERIFY(QDir().mkpath(home + (picturesFolder ? "/Pictures" : "")));
        // The real HOME and XDG_CONFIG_HOME are saved first; the guard puts them back when the
        // function leaves, even after a failed check, and unsets XDG_CONFIG_HOME if qgetenv
        // returned a null array, meaning it had not been set.
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
        const auto restore = qScopeGuard([&] {
            qputenv("HOME", oldHome);
            if (oldConfig.isNull())
                qunsetenv("XDG_CONFIG_HOME");
            else
                qputenv("XDG_CONFIG_HOME", oldConfig);
        });
        // Both point into the working folder, so whatever the manager reads from the home or the
        // config home comes from this test and not from the account running it.
        qputenv("HOME", QFile::encodeName(home));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + "/.config"));
        // Unloading and showing again builds a fresh manager that has to choose its starting
        // folder anew; the settle in between lets the old instance go first.
        const auto reopen = [this] {
            app->screens.unload(ScreenId::Manager);
            TestApp::settle();
            QVERIFY(app->screens.show(ScreenId::Manager));
        };
        reopen();
        // Without a Pictures subfolder the home itself counts as the pictures folder.
        const QString pictures = picturesFolder ? home + "/Pictures" : home;
        QCOMPARE(ManagerScreen::picturesFolder(), pictures);
        QCOMPARE(folders()->path(), pictures);
        QCOMPARE(files()->folder(), pictures);
        QVERIFY(!preview()->picture());
        QCOMPARE(word()->text(), QString());
        // The drive list starts with "/" but selects the entry holding the home, and it takes the
        // keyboard focus.
        QCOMPARE(drives()->itemData(0).toString(), QStringLiteral("/"));
        QCOMPARE(drives()->currentData().toString(), home);
        QCOMPARE(manager()->window()->focusWidget(), drives());
        // The program's letters, not the desktop's.
        QCOMPARE(files()->font().family(), look::font(9.75).family());

        // The folder a picture was taken from is where the next visit starts.
        folders()->setPath(source);
        pick(QStringLiteral("Hund.jpg"));
        reopen();
        // Only the folder is remembered, not the picked picture: the preview after reopening is
        // empty.
        QCOMPARE(folders()->path(), source);
        QVERIFY(!preview()->picture());
        // Unless it is gone by then.
        QVERIFY(QDir(source).removeRecursively());
        reopen();
        // With the remembered folder deleted, the start falls back to the pictures folder of the
        // same data row.
        QCOMPARE(folders()->path(), pictures);
    }

    void browseOpensTheFileDialogForEveryPictureFormat() {
        const QString chosen = source + "/Unterordner/Maus.jpg";
        // The recorder hands this queued name back from the open-file dialog instead of asking
        // anyone.
        app->dialogs.fileNames.enqueue(chosen);
        click(QStringLiteral("cmddurchsuchen"));
        QCOMPARE(app->dialogs.calls.size(), 1);
        QCOMPARE(app->dialogs.calls.first().kind, RecordingDialogs::Kind::OpenFile);
        // The dialog is offered the folder currently open in the folder list.
        QCOMPARE(app->dialogs.suggestedPaths, QStringList{source});
        // The filter has to name every suffix the name check accepts, the upper-case *.JPG
        // included.
        const QString filter = app->dialogs.filters.first();
        for (const char *pattern : {"*.jpg", "*.JPG", "*.jpeg", "*.png", "*.gif", "*.bmp", "*.webp"})
            QVERIFY2(filter.contains(QLatin1String(pattern)), qPrintable(filter));
        // Taken as if chosen in the lists.
        QCOMPARE(folders()->path(), source + "/Unterordner");
        QCOMPARE(files()->selectedName(), QStringLiteral("Maus.jpg"));
        QTRY_VERIFY(!preview()->isWaiting());
        QCOMPARE(preview()->picture()->size(), QSize(8, 8));

        // Cancelled: nothing changes.
        click(QStringLiteral("cmddurchsuchen"));
        QCOMPARE(folders()->path(), source + "/Unterordner");
        QCOMPARE(files()->selectedName(), QStringLiteral("Maus.jpg"));
    }

    // A photo that takes long to read must not replace one clicked after it.
    void aSlowPhotoDoesNotReplaceALaterOne() {
        const QString slow = source + "/langsam.jpg";
        // mkfifo makes langsam.jpg a named pipe; opening it for reading blocks until some writer
        // opens it, so the load started by browsing to it stays pending until the test writes to
        // it below.
        QVERIFY(::mkfifo(QFile::encodeName(slow).constData(), 0600) == 0);
        previewAndName(QStringLiteral("Hund.jpg"), QString());
        app->dialogs.fileNames.enqueue(slow);
        click(QStringLiteral("cmddurchsuchen"));
        // Browsing to the pipe starts the read at once, and the preview reports that it is
        // waiting.
        QVERIFY(preview()->isWaiting());
        // Not the picture still shown while another one is on its way.
        const QStringList before = tree();
        word()->setText(QStringLiteral("Hund"));
        // The save must not write the Hund picture still on screen: tree() before and after shows
        // no file changed, and the single message says a read is still under way.
        click(QStringLiteral("cmdspeichernd1"));
        QCOMPARE(tree(), before);
        QCOMPARE(messages().size(), 1);
        QVERIFY(messages().first().text.contains(QStringLiteral("noch gelesen")));
        // The record is cleared so the final check sees only what happens when the late read
        // finishes.
        app->dialogs.calls.clear();

        // Picking Katze supersedes the pending read; pick() waits until Katze is shown.
        pick(QStringLiteral("Katze.JPG"));
        const Picture katze = preview()->picture();
        QCOMPARE(katze->size(), QSize(200, 80));
        // Now the slow one arrives.
        QFile pipe(slow);
        // Writing Hund's JPEG bytes into the pipe and closing it releases the blocked reader with
        // a valid picture.
        QVERIFY(pipe.open(QIODevice::WriteOnly));
        QFile hund(source + "/Hund.jpg");
        QVERIFY(hund.open(QIODevice::ReadOnly));
        pipe.write(hund.readAll());
        pipe.close();
        // Waits up to 20 seconds for every worker job, then settles so any result they send back
        // reaches the screen; the preview must still hold the identical Katze picture and no
        // message may appear.
        QVERIFY(pools::waitForAll(QDeadlineTimer(20000)));
        TestApp::settle();
        QCOMPARE(preview()->picture(), katze);
        QVERIFY(!preview()->isWaiting());
        QVERIFY(messages().isEmpty());
    }

    void droppedFilesAreTakenOneAfterAnother() {
        // Sends a drag-enter and then a drop to the window itself, at the centre of the word field
        // mapped into window coordinates; both events must be accepted whatever was dropped.
        const auto drop = [this](const QStringList &paths) {
            QMimeData data;
            QList<QUrl> urls;
            for (const QString &path : paths)
                urls << QUrl::fromLocalFile(path);
            data.setUrls(urls);
            QWidget *window = manager()->window();
            const QPoint where = word()->mapTo(window, word()->rect().center());
            QDragEnterEvent enter(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(window, &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent dropped(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(window, &dropped);
            QVERIFY(dropped.isAccepted());
        };
        QVERIFY(writeFile(source + "/Notiz.txt", "Hund, Katze"));
        // Dropped in this order: a folder with a picture name, a picture, a text file and a
        // picture in a subfolder; the two that are no pictures are rejected up front and named in
        // the status in drop order, the first picture opens at once and one waits.
        drop({source + "/Ordner.jpg", source + "/Katze.JPG", source + "/Notiz.txt",
              source + "/Unterordner/Maus.jpg"});
        QTRY_VERIFY(!preview()->isWaiting());
        QCOMPARE(files()->selectedName(), QStringLiteral("Katze.JPG"));
        QCOMPARE(preview()->picture()->size(), QSize(200, 80));
        // The word is asked for, from the file's name.
        QCOMPARE(word()->text(), QStringLiteral("Katze"));
        // The suggested word is the file name without its suffix, selected so that typing replaces
        // it.
        QCOMPARE(word()->selectedText(), QStringLiteral("Katze"));
        QVERIFY2(status().startsWith(QStringLiteral(
                     "Kein Bild, nicht übernommen: \u201EOrdner.jpg\u201C, \u201ENotiz.txt\u201C")),
                 qPrintable(status()));
        // "noch 1" counts the waiting Maus.jpg.
        QVERIFY(status().contains(QStringLiteral("noch 1")));
        QVERIFY(messages().isEmpty());

        // Saved: the next one comes.
        click(QStringLiteral("cmdspeichernd1"));
        // The save turns the PNG-in-JPEG Katze.JPG into Katze.jpg, then moves on to the waiting
        // picture, switching the folder list to that picture's own folder.
        QVERIFY(QFile::exists(at("Pics/BilderD/Level1/Katze.jpg")));
        QTRY_VERIFY(!preview()->isWaiting());
        QCOMPARE(folders()->path(), source + "/Unterordner");
        QCOMPARE(files()->selectedName(), QStringLiteral("Maus.jpg"));
        QCOMPARE(word()->text(), QStringLiteral("Maus"));
        // The status now reports the save and no longer the rejections.
        QVERIFY(status().startsWith(QStringLiteral("Gespeichert: Katze.jpg")));

        // Only a folder: nothing is taken, the status line says why.
        drop({source + "/Ordner.jpg"});
        QCOMPARE(status(), QStringLiteral("Kein Bild, nicht übernommen: \u201EOrdner.jpg\u201C"));
        // The picture chosen before stays selected, and the rejection is only in the status, never
        // in a message.
        QCOMPARE(files()->selectedName(), QStringLiteral("Maus.jpg"));
        QVERIFY(messages().isEmpty());
    }

    void fileListShowsPictureNamesOnly() {
        // Of the source's entries, notiz.jpg.bak fails the name check, .versteckt.jpg is hidden,
        // and Ordner.jpg and Unterordner are folders; kaputt.jpg stays although it holds no
        // picture, since only the name is judged when listing.
        QCOMPARE(files()->folder(), source);
        // Visible files only, sorted without regard to case; no folders.
        QCOMPARE(listed(), (QStringList{"ente.webp", "foto.jpeg", "Hund.jpg", "kaputt.jpg",
                                        "Katze.JPG", "Zebra.PNG"}));
    }

    void folderListOpensAFolderOnDoubleClick() {
        // The open folder and its ancestors first, then its subfolders.
        QStringList tail;
        // Only the last three rows are checked, because the rows above them depend on where the
        // working folder lies; the text is trimmed so surrounding blanks do not matter.
        for (int i = folders()->count() - 3; i < folders()->count(); ++i)
            tail << folders()->item(i)->text().trimmed();
        QCOMPARE(tail, (QStringList{"Quelle", "Ordner.jpg", "Unterordner"}));
        QCOMPARE(folders()->currentItem()->text().trimmed(), QStringLiteral("Quelle"));
        // The last row is the subfolder Unterordner.
        QListWidgetItem *sub = folders()->item(folders()->count() - 1);
        const QPoint centre = folders()->visualItemRect(sub).center();
        // A single click only selects; the open folder stays the source.
        QTest::mouseClick(folders()->viewport(), Qt::LeftButton, {}, centre);
        QCOMPARE(folders()->path(), source);
        QTest::mouseDClick(folders()->viewport(), Qt::LeftButton, {}, centre);
        QCOMPARE(folders()->path(), source + "/Unterordner");
        QCOMPARE(listed(), QStringList{"Maus.jpg"});
    }

    // Four ways a file can fail to be read: bytes that are no picture, files from announcingJpeg
    // and announcingPng at 30000 x 30000, and a cut-short JPEG from truncatedJpeg.
    void previewKeepsItsPictureWhenAFileIsNoPicture_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("no picture") << "kaputt.jpg" << QByteArray("kein Bild");
        QTest::newRow("30000 x 30000 JPEG")
            << "riesig.jpg" << picturetree::announcingJpeg(30000, 30000);
        QTest::newRow("30000 x 30000 PNG")
            << "riesig.png" << picturetree::announcingPng(30000, 30000);
        QTest::newRow("truncated JPEG") << "halb.jpg" << picturetree::truncatedJpeg();
    }
    void previewKeepsItsPictureWhenAFileIsNoPicture() {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QVERIFY(writeFile(source + QLatin1Char('/') + file, bytes));
        // refresh makes the list read the file just written, which is not there when init opens
        // the folder.
        files()->refresh();
        // A word typed beforehand must be cleared by the failed pick.
        word()->setText(QStringLiteral("Wort"));
        pick(file);
        QVERIFY(!preview()->picture());
        QCOMPARE(word()->text(), QString());

        previewAndName(QStringLiteral("Hund.jpg"), QStringLiteral("Hund"));
        const Picture hund = preview()->picture();
        QVERIFY(hund);
        QCOMPARE(hund->size(), QSize(160, 120));
        // Failing after a good picture keeps that very picture object but still clears the word.
        pick(file);
        QCOMPARE(preview()->picture(), hund);
        QCOMPARE(word()->text(), QString());
        // Each failed click names the file.
        const QList<RecordingDialogs::Call> said = messages();
        // Two failed picks, two messages, each naming the file in German quotation marks.
        QCOMPARE(said.size(), 2);
        for (const RecordingDialogs::Call &call : said)
            QVERIFY2(call.text.contains(QStringLiteral("\u201E%1\u201C").arg(file)),
                     qPrintable(call.text));
    }

    void savesIntoEachTarget_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("emptiesWord");
        QTest::addColumn<QString>("place");
        // Each row holds the button name, the folder name used in the question, the target folder
        // and the short place name in the status line.
        const char *const rows[][4] = {
            {"cmdspeichernd1", "Deutsch Level 1", targetFolders[0], "Deutsch L1"},
            {"cmdspeichernd2", "Deutsch Level 2", targetFolders[1], "Deutsch L2"},
            {"cmdspeichernd3", "Deutsch Level 3", targetFolders[2], "Deutsch L3"},
            {"cmdspeicherne1", "Englisch Level 1", targetFolders[3], "Englisch L1"},
            {"cmdspeicherne2", "Englisch Level 2", targetFolders[4], "Englisch L2"},
            {"cmdspeicherne3", "Englisch Level 3", targetFolders[5], "Englisch L3"},
            {"cmdhintergründe", "Hintergrundbilder", targetFolders[6], "Hintergrundbilder"},
        };
        for (const auto &row : rows) {
            // "Katze" is a German noun: the English levels ask about its capital.
            const QString hint = QByteArray(row[0]).startsWith("cmdspeicherne")
                                     ? QStringLiteral("Englische Wörter klein schreiben?\n\n")
                                     : QString();
            // Only the cmdspeicherne1 row expects the word to be emptied after saving.
            QTest::newRow(row[0]) << QString::fromUtf8(row[0])
                                  << hint + QStringLiteral("Möchten Sie das Bild im Ordner %1 "
                                                           "speichern?")
                                                .arg(QString::fromUtf8(row[1]))
                                  << QString::fromLatin1(row[2])
                                  << (QByteArray(row[0]) == "cmdspeicherne1")
                                  << QString::fromUtf8(row[3]);
        }
    }
    void savesIntoEachTarget() {
        QFETCH(QString, button);
        QFETCH(QString, question);
        QFETCH(QString, folder);
        QFETCH(bool, emptiesWord);
        QFETCH(QString, place);
        // A PNG named .JPG: what is written depends on the picture only.
        previewAndName(QStringLiteral("Katze.JPG"), QStringLiteral("Katze"));
        // No answer is queued, yet the file is written below, so the recorder answers this
        // question with yes when its queue is empty.
        click(button);

        // Exactly one dialog: the question, and no message after it.
        QCOMPARE(app->dialogs.calls.size(), 1);
        const RecordingDialogs::Call &asked = app->dialogs.calls.first();
        QCOMPARE(asked.kind, RecordingDialogs::Kind::Question);
        QCOMPARE(asked.text, question);
        QCOMPARE(asked.title, QStringLiteral("Tintenfunkel"));

        const QString path = at(folder + "/Katze.jpg");
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // FF D8 is the JPEG start-of-image marker: the PNG bytes are re-encoded as JPEG and the
        // name gets a lower-case .jpg.
        QVERIFY(written.read(2) == "\xFF\xD8");
        QCOMPARE(QImageReader(path).format(), QByteArray("jpeg"));
        // The game finds it, names it and decodes it.
        const QStringList names = app->library.listFiles(backslashed(folder));
        QCOMPARE(names, QStringList{"Katze.jpg"});
        QCOMPARE(PictureLibrary::wordOf(names.first()), QStringLiteral("Katze"));
        const Picture back = app->library.load(backslashed(folder) + "\\Katze.jpg");
        QVERIFY(back);
        // The picture's middle square, as large as the library's pictures.
        const int side = button == QStringLiteral("cmdhintergründe") ? 600 : 400;
        // Katze is 200 x 80, so its middle square is the 80 x 80 part from x = 60 to 140, scaled
        // up to 400 pixels a side, or 600 for backgrounds.
        QCOMPARE(back->size(), QSize(side, side));
        // Pixel (10, 10) lies in solid blue; the loose bounds allow for JPEG loss.
        const QColor colour = back->pixelColor(10, 10);
        QVERIFY(colour.blue() > 240 && colour.red() < 15 && colour.green() < 15);
        QCOMPARE(status(), QStringLiteral("Gespeichert: Katze.jpg in %1").arg(place));

        QCOMPARE(word()->text(), emptiesWord ? QString() : QStringLiteral("Katze"));
        // The preview keeps its picture and the source stays open, so the next save can follow at
        // once.
        QCOMPARE(preview()->picture()->size(), QSize(200, 80));
        QCOMPARE(files()->folder(), source);
    }

    void oneSourceSavedInBothLanguagesAddsAPair_data() {
        QTest::addColumn<QString>("secondFile");
        QTest::addColumn<QString>("secondButton");
        QTest::addColumn<QByteArray>("pairs");
        // The pair file starts with a comment, a CRLF line break and "Maus=mouse" with no final
        // newline; only saving Hund.jpg again for English appends, first a "\n" to end the last
        // line, then "Hund = dog". Another file, or the same file in German again, leaves the
        // bytes as they were.
        const QByteArray teachers("# Klasse 3b\r\nMaus=mouse");
        QTest::newRow("same file in English") << "Hund.jpg"
                                              << "cmdspeicherne2" << teachers + "\nHund = dog\n";
        QTest::newRow("another file in English") << "Katze.JPG"
                                                 << "cmdspeicherne2" << teachers;
        QTest::newRow("same file in German again") << "Hund.jpg"
                                                   << "cmdspeichernd3" << teachers;
    }
    void oneSourceSavedInBothLanguagesAddsAPair() {
        QFETCH(QString, secondFile);
        QFETCH(QString, secondButton);
        QFETCH(QByteArray, pairs);
        // Wortpaare.txt lies directly under Pics.
        const QString pairFile = at(QStringLiteral("Pics/Wortpaare.txt"));
        QVERIFY(writeFile(pairFile, "# Klasse 3b\r\nMaus=mouse"));
        previewAndName(QStringLiteral("Hund.jpg"), QStringLiteral("Hund"));
        // The German save of Hund.jpg as "Hund" comes first; the second save, of the row's file as
        // "dog", decides whether a pair line is added.
        click(QStringLiteral("cmdspeichernd1"));
        previewAndName(secondFile, QStringLiteral("dog"));
        click(secondButton);
        QFile file(pairFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), pairs);
        QVERIFY(messages().isEmpty());
    }

    void englischL1EmptiesTheWordOnEitherAnswer_data() {
        QTest::addColumn<bool>("ja");
        QTest::newRow("Ja") << true;
        QTest::newRow("Nein") << false;
    }
    void englischL1EmptiesTheWordOnEitherAnswer() {
        QFETCH(bool, ja);
        // Whatever the answer, cmdspeicherne1 empties the word; dog.jpg exists only after yes.
        previewAndName(QStringLiteral("Hund.jpg"), QStringLiteral("dog"));
        app->dialogs.answers.enqueue(ja);
        click(QStringLiteral("cmdspeicherne1"));
        QCOMPARE(word()->text(), QString());
        QCOMPARE(QFile::exists(at("Pics/BilderE/Level1/dog.jpg")), ja);
    }

    void neinWritesNothing() {
        previewAndName(QStringLiteral("Hund.jpg"), QStringLiteral("Hund"));
        const QStringList before = tree();
        // No to the save question: the tree stays the same and the typed word stays in the field.
        app->dialogs.answers.enqueue(false);
        click(QStringLiteral("cmdspeichernd2"));
        QCOMPARE(tree(), before);
        QCOMPARE(word()->text(), QStringLiteral("Hund"));
    }

    // The rows differ by the case of the second word; "TIER" and "tier" still clash with Tier.jpg,
    // so the clash check ignores case.
    void replacingAsksFirst_data() {
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("ja");
        QTest::newRow("same spelling, Ja") << "Tier" << true;
        QTest::newRow("same spelling, Nein") << "Tier" << false;
        QTest::newRow("other case, Ja") << "TIER" << true;
        QTest::newRow("other case, Nein") << "tier" << false;
    }
    void replacingAsksFirst() {
        QFETCH(QString, second);
        QFETCH(bool, ja);
        previewAndName(QStringLiteral("Hund.jpg"), QStringLiteral("Tier"));
        click(QStringLiteral("cmdspeichernd1"));
        const QString path = at("Pics/BilderD/Level1/Tier.jpg");
        QFile first(path);
        QVERIFY(first.open(QIODevice::ReadOnly));
        const QByteArray before = first.readAll();
        first.close();

        previewAndName(QStringLiteral("Katze.JPG"), second);
        // Two answers in order: yes to the save question, then the row's answer to the replace
        // question.
        app->dialogs.answers << true << ja;
        click(QStringLiteral("cmdspeichernd1"));
        // The file in the way is named as it is spelled on disk.
        QCOMPARE(app->dialogs.texts().last(),
                 QStringLiteral("Tier.jpg gibt es schon in Deutsch L1. Ersetzen?"));
        QCOMPARE(app->dialogs.calls.last().kind, RecordingDialogs::Kind::Question);
        // One file either way; even "TIER" saved with yes keeps the name Tier.jpg, so no second
        // name differing only in case appears.
        QCOMPARE(app->library.listFiles(QStringLiteral("Pics\\BilderD\\Level1")),
                 QStringList{"Tier.jpg"});
        QVERIFY(first.open(QIODevice::ReadOnly));
        const QByteArray after = first.readAll();
        // The bytes change exactly when the answer was yes, and pixel (200, 200) in the middle
        // tells which picture is there.
        QCOMPARE(after == before, !ja);
        // Katze is blue, Hund red.
        QCOMPARE(QImage(path).pixelColor(200, 200).blue() > 200, ja);
        QVERIFY(messages().isEmpty());
        // The saved status is checked only after yes.
        if (ja)
            QCOMPARE(status(), QStringLiteral("Gespeichert: Tier.jpg in Deutsch L1"));
    }

    void aFileThatAppearsMeanwhileIsNotOverwritten() {
        previewAndName(QStringLiteral("Hund.jpg"), QStringLiteral("Tier"));
        // Another computer saves "Tier" while this teacher reads the question.
        const QString other = at("Pics/BilderD/Level1/TIER.jpg");
        // whileOpen runs while a dialog is open; the first run writes a 7 x 7 TIER.jpg and later
        // runs find it and do nothing.
        app->dialogs.whileOpen = [&] {
            if (!QFile::exists(other))
                QVERIFY(writeImage(other, QSize(7, 7), "JPG"));
        };
        // Yes to saving, then no to the replace question that the new file brings up.
        app->dialogs.answers << true << false;
        click(QStringLiteral("cmdspeichernd1"));
        // The clash found after the first question is still asked about, naming the file as the
        // other computer spelled it.
        QCOMPARE(app->dialogs.texts().last(),
                 QStringLiteral("TIER.jpg gibt es schon in Deutsch L1. Ersetzen?"));
        QCOMPARE(app->library.listFiles(QStringLiteral("Pics\\BilderD\\Level1")),
                 QStringList{"TIER.jpg"});
        // That file keeps its 7 x 7 size, so it was not overwritten.
        QCOMPARE(QImage(other).size(), QSize(7, 7));
    }

    void questionSaysWhatToKnowAndTheWordIsSavedAllTheSame() {
        // Ente.jpg is already in level 1; typing lower-case "ente" for level 2 brings all points
        // into one question.
        QVERIFY(writeImage(at("Pics/BilderD/Level1/Ente.jpg")));
        previewAndName(QStringLiteral("Hund.jpg"), QStringLiteral("ente"));
        app->dialogs.answers << true;
        click(QStringLiteral("cmdspeichernd2"));
        // The capital hint, the note about the word existing in another level and the save
        // question, in this order with blank lines between, form one dialog and no other.
        QCOMPARE(app->dialogs.texts(),
                 QStringList{"Deutsche Namenwörter groß schreiben?\n\n"
                             "\u201EEnte\u201C gibt es schon in Deutsch L1.\n\n"
                             "Möchten Sie das Bild im Ordner Deutsch Level 2 speichern?"});
        // After yes the word is saved as typed, ente.jpg, in lower case.
        QVERIFY(QFile::exists(at("Pics/BilderD/Level2/ente.jpg")));
    }

    // A save killed midway leaves a hidden file that no list shows: opening
    // the manager removes those older than an hour, and nothing else.
    void openingRemovesStaleSaveTemporaries() {
        // The window is closed here and shown again after the files are in place, so the opening
        // sees them.
        manager()->window()->close();
        TestApp::settle();
        const QString stale = at("Pics/BilderE/Level2/.tintenfunkel-a1B2c3");
        const QString fresh = at("Pics/BilderE/Level2/.tintenfunkel-x9Y8z7");
        const QString background = at("Pics/Hintergrundbilder/.tintenfunkel-q1W2e3");
        // This file has the same prefix, but its name ends like a picture's; it must survive
        // although two hours old, so prefix and age alone do not decide.
        const QString teachers = at("Pics/BilderD/Level1/.tintenfunkel-notiz.jpg");
        QVERIFY(writeFile(stale, "halb") && writeFile(fresh, "gerade") &&
                writeFile(background, "halb") && writeFile(teachers, "alt"));
        // Two hours back puts three of the files past the hour; the fresh one keeps the current
        // time.
        const QDateTime twoHoursAgo = QDateTime::currentDateTime().addSecs(-2 * 3600);
        for (const QString &path : {stale, background, teachers}) {
            QFile file(path);
            // The file is opened first because QFileDevice::setFileTime works on an open file.
            QVERIFY(file.open(QIODevice::ReadWrite) &&
                    file.setFileTime(twoHoursAgo, QFileDevice::FileModificationTime));
        }
        QVERIFY(app->screens.show(ScreenId::Manager));
        QVERIFY(!QFile::exists(stale));
        QVERIFY(!QFile::exists(background));
        QVERIFY(QFile::exists(fresh));
        QVERIFY(QFile::exists(teachers));
    }

    void wordCheckShowsTheChildsTiles_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("tiles");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<bool>("saveable");
        // tiles is one per character as the child sees it.
        QTest::newRow("German noun") << "Hund" << 4 << "4 Buchstaben: passt" << true;
        // Which language the word is for shows only with the button pressed.
        QTest::newRow("small first letter") << "hund" << 4 << "4 Buchstaben: passt" << true;
        QTest::newRow("capital first letter") << "Dog" << 3 << "3 Buchstaben: passt" << true;
        QTest::newRow("accent") << "Café" << 4 << "\u201E\u00E9\u201C hat kein Buchstabenbild"
                                << false;
        // The emoji takes two UTF-16 units yet makes one tile, so "Hund" with the emoji gives 5
        // tiles.
        QTest::newRow("emoji") << "Hund\U0001F436" << 5
                               << "\u201E\U0001F436\u201C hat kein Buchstabenbild" << false;
        // All 15 tiles are shown but the word is refused, 13 being the most allowed.
        QTest::newRow("15 letters")
            << "Feuerwehrautoss" << 15 << "zu lang (15 Buchstaben, höchstens 13)" << false;
        // An empty word shows no tiles and no verdict but leaves saving enabled; the refusal comes
        // only at the click, as in emptyWordIsRefused.
        QTest::newRow("empty") << "" << 0 << "" << true;
    }
    void wordCheckShowsTheChildsTiles() {
        QFETCH(QString, typed);
        QFETCH(int, tiles);
        QFETCH(QString, verdict);
        QFETCH(bool, saveable);
        // Zebra first, so setting the row's text is always a change even for the empty row, which
        // would otherwise leave the untouched empty field as it was.
        word()->setText(QStringLiteral("Zebra"));
        word()->setText(typed);
        QVERIFY2(this->verdict().contains(verdict), qPrintable(this->verdict()));
        // Needed because contains() of an empty string always holds: an empty expected verdict
        // demands an empty label.
        QCOMPARE(this->verdict().isEmpty(), verdict.isEmpty());
        // The capital question belongs to the save dialog and never to the verdict.
        QVERIFY2(!this->verdict().contains(QStringLiteral("schreiben?")),
                 qPrintable(this->verdict()));
        // The tiles are the ImageBox children of picwortprobe.
        const QList<ImageBox *> shown =
            control<QWidget>(QStringLiteral("picwortprobe"))->findChildren<ImageBox *>();
        QCOMPARE(shown.size(), tiles);
        QCOMPARE(control<QPushButton>(QStringLiteral("cmdspeichernd1"))->isEnabled(), saveable);
        // The first tile is the game's own letter picture at tile size.
        if (typed.startsWith(QLatin1Char('H'))) {
            // For words starting with "H" the first tile must match the library's "h" letter
            // picture loaded at 49 x 49, compared by size and by the centre pixel.
            const Picture h = app->library.load(PictureLibrary::letterPath("h"), QSize(49, 49));
            QCOMPARE(shown.first()->picture()->size(), h->size());
            QCOMPARE(shown.first()->picture()->pixel(h->width() / 2, h->height() / 2),
                     h->pixel(h->width() / 2, h->height() / 2));
        }
    }

    void unreadableLetterPictureIsDrawnInCapitals() {
        // Text bytes replace the letter picture for h in the library's Buchstaben folder.
        QVERIFY(writeFile(at("Pics/Buchstaben/h.gif"), "kaputt"));
        manager()->window()->close();
        TestApp::settle();
        QVERIFY(app->screens.show(ScreenId::Manager));
        word()->setText(QStringLiteral("hund"));
        const ImageBox *first = control<ImageBox>(QStringLiteral("picbuchstabe(0)"));
        // The first tile must equal drawnLetter's capital H at the tile's own size, compared after
        // converting to the drawn picture's pixel format, although "hund" was typed in lower case.
        const QImage drawn = *drawnLetter(QStringLiteral("H"), first->picture()->size());
        QCOMPARE(first->picture()->convertToFormat(drawn.format()), drawn);
    }

    void photosAreSavedAsTheirSquareUpright_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("side");
        // Level saves are 400 pixels a side and backgrounds 600; IMG_0002.jpeg is used for both.
        QTest::newRow("camera photo 4000 x 3000") << "IMG_0001.JPG" << "cmdspeichernd1" << 400;
        QTest::newRow("PNG") << "Tafel.png" << "cmdspeichernd1" << 400;
        QTest::newRow("phone photo taken upright") << "IMG_0002.jpeg" << "cmdspeichernd1" << 400;
        QTest::newRow("background") << "IMG_0002.jpeg" << "cmdhintergründe" << 600;
    }
    void photosAreSavedAsTheirSquareUpright() {
        QFETCH(QString, file);
        QFETCH(QString, button);
        QFETCH(int, side);
        const QString path = source + QLatin1Char('/') + file;
        if (file == QLatin1String("IMG_0001.JPG")) {
            // A 4000 x 3000 patterned photo saved at quality 95 gives a camera-sized JPEG rather
            // than a tiny uniform one.
            QImage photo(4000, 3000, QImage::Format_RGB32);
            for (int y = 0; y < photo.height(); ++y) {
                auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
                for (int x = 0; x < photo.width(); ++x)
                    line[x] = qRgb(x % 256, y % 256, (x ^ y) % 256);
            }
            QVERIFY(photo.save(path, "JPG", 95));
        } else if (file == QLatin1String("Tafel.png")) {
            QVERIFY(writeImage(path, QSize(300, 200), "PNG", Qt::darkGreen));
        } else {
            // Stored lying on its side, the left half red, with the camera's
            // note to turn it a quarter clockwise: upright, red is on top.
            QImage lying(800, 600, QImage::Format_RGB32);
            // Stored 800 x 600 lying on its side: the left 400 columns red, the rest blue.
            lying.fill(Qt::blue);
            for (int y = 0; y < 600; ++y) {
                for (int x = 0; x < 400; ++x)
                    lying.setPixel(x, y, qRgb(255, 0, 0));
            }
            // Exif orientation 6 means turn a quarter clockwise, which QImageReader reports as
            // TransformationRotate90; upright the picture is 600 x 800 with red on top.
            QVERIFY(writeFile(path, picturetree::orientedJpeg(lying, 6)));
            QCOMPARE(QImageReader(path).transformation(), QImageIOHandler::TransformationRotate90);
        }
        files()->refresh();
        previewAndName(file, QStringLiteral("Foto"));
        click(button);
        QVERIFY(messages().isEmpty());

        const QString folder = button == QStringLiteral("cmdhintergründe")
                                   ? QStringLiteral("Pics/Hintergrundbilder")
                                   : QStringLiteral("Pics/BilderD/Level1");
        const QString written = at(folder + QStringLiteral("/Foto.jpg"));
        QImageReader reader(written);
        // Auto-transform is off, so the stored pixels are read as they are and the red-top check
        // shows the pixels were turned, not just tagged.
        reader.setAutoTransform(false);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        const QImage back = reader.read();
        QCOMPARE(back.size(), QSize(side, side));
        if (file == QLatin1String("IMG_0002.jpeg")) {
            // Upright even for a viewer that ignores the camera's note.
            QVERIFY(back.pixelColor(side / 2, side / 8).red() > 200);
            // Rows side/8 from top and bottom, 50 and 350 at side 400, sit well inside the red and
            // the blue half.
            QVERIFY(back.pixelColor(side / 2, side - side / 8).blue() > 200);
        }
        // The level now lists it where the teacher looks.
        folders()->setPath(at(folder));
        QCOMPARE(listed(), QStringList{"Foto.jpg"});
    }

    // The teacher moves the square with the mouse, a finger or the keys and
    // sizes it with the wheel, the slider or the keys; the save cuts what
    // the square shows.
    void theMovedSquareIsSaved_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QRect>("square");
        // The photo is 600 x 300, so the square starts at the full height, 300, centred: x = (600
        // - 300) / 2 = 150.
        QTest::newRow("as it starts") << "" << QRect(150, 0, 300, 300);
        // Dragging by a whole widget width overshoots, and the square stops at the right edge, x =
        // 600 - 300 = 300.
        QTest::newRow("dragged right") << "mouse" << QRect(300, 0, 300, 300);
        QTest::newRow("dragged by touch") << "touch" << QRect(300, 0, 300, 300);
        // Side 150 keeps the centre (300, 150): x = 300 - 75 = 225 and y = 150 - 75 = 75.
        QTest::newRow("slider") << "slider" << QRect(225, 75, 150, 150);
        // Two wheel notches down shrink the side from 300 to 248.
        QTest::newRow("wheel down") << "wheel" << QRect(175, 25, 248, 248);
        // Four steps right, then one minus.
        QTest::newRow("keys") << "keys" << QRect(223, 13, 273, 273);
    }
    void theMovedSquareIsSaved() {
        QFETCH(QString, how);
        QFETCH(QRect, square);
        // Red grows to the right, green downwards: each pixel says where it is.
        QImage photo(600, 300, QImage::Format_RGB32);
        for (int y = 0; y < 300; ++y) {
            for (int x = 0; x < 600; ++x)
                photo.setPixel(x, y, qRgb(x * 255 / 599, y * 255 / 299, 0));
        }
        QVERIFY(photo.save(source + "/Breit.png"));
        files()->refresh();
        pick(QStringLiteral("Breit.png"));
        QVERIFY(preview()->hasFrame());
        QVERIFY(sideSlider()->isEnabled());
        // The slider runs from 64 up to the shorter side, 300, and starts at the maximum.
        QCOMPARE(sideSlider()->value(), 300);
        QCOMPARE(sideSlider()->minimum(), 64);
        QCOMPARE(sideSlider()->maximum(), 300);

        const QPoint centre = preview()->rect().center();
        // A point a full widget width to the right, outside the preview.
        const QPoint right = centre + QPoint(preview()->width(), 0);
        if (how == QLatin1String("mouse")) {
            QTest::mousePress(preview(), Qt::LeftButton, {}, centre);
            QTest::mouseMove(preview(), right);
            QTest::mouseRelease(preview(), Qt::LeftButton, {}, right);
        } else if (how == QLatin1String("touch")) {
            const std::unique_ptr<QPointingDevice> finger(QTest::createTouchDevice());
            QWidget *window = preview()->window();
            // Touch points go to the window, in window coordinates mapped from the preview, with
            // the same finger id 0 for press, move and release.
            QTest::touchEvent(window, finger.get())
                .press(0, preview()->mapTo(window, centre), window);
            QTest::touchEvent(window, finger.get()).move(0, preview()->mapTo(window, right), window);
            QTest::touchEvent(window, finger.get())
                .release(0, preview()->mapTo(window, right), window);
        } else if (how == QLatin1String("slider")) {
            sideSlider()->setValue(150);
        } else if (how == QLatin1String("keys")) {
            for (int i = 0; i < 4; ++i)
                QTest::keyClick(preview(), Qt::Key_Right);
            QTest::keyClick(preview(), Qt::Key_Minus);
        } else if (how == QLatin1String("wheel")) {
            // angleDelta of -120 is one standard wheel notch towards the user; the same event is
            // sent twice.
            QWheelEvent down(QPointF(centre), preview()->mapToGlobal(QPointF(centre)), QPoint(),
                             QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                             false);
            QApplication::sendEvent(preview(), &down);
            QApplication::sendEvent(preview(), &down);
        }
        // square() is in photo pixels, and the slider follows its width.
        QCOMPARE(preview()->square(), square);
        QCOMPARE(sideSlider()->value(), square.width());

        word()->setText(QStringLiteral("Farbe"));
        click(QStringLiteral("cmdspeichernd1"));
        const QImage back(at("Pics/BilderD/Level1/Farbe.jpg"));
        QCOMPARE(back.size(), QSize(400, 400));
        for (const QPoint p : {QPoint(20, 20), QPoint(380, 380), QPoint(200, 100)}) {
            // Each sample p in the 400 x 400 output maps back to square.topLeft plus p times side
            // / 400; in the slider row (200, 100) gives (300, 112.5), rounded to (300, 113).
            const QPointF from = QPointF(square.topLeft()) + QPointF(p) * square.width() / 400.0;
            const QColor wanted = photo.pixelColor(from.toPoint());
            const QColor c = back.pixelColor(p);
            // Red and green must each be within 10 of the photo's, allowing for scaling and JPEG
            // loss.
            QVERIFY2(qAbs(c.red() - wanted.red()) < 10 && qAbs(c.green() - wanted.green()) < 10,
                     qPrintable(c.name() + QStringLiteral(" instead of ") + wanted.name()));
        }
    }

    void squarePicturesHaveNoFrame() {
        // A 100 x 100 picture is its own square: no frame, the slider disabled and the square the
        // whole picture.
        QVERIFY(writeImage(source + "/Quadrat.png", QSize(100, 100), "PNG"));
        files()->refresh();
        pick(QStringLiteral("Quadrat.png"));
        QVERIFY(!preview()->hasFrame());
        QVERIFY(!sideSlider()->isEnabled());
        QCOMPARE(preview()->square(), QRect(0, 0, 100, 100));
    }

    void picturesUnder64PixelsAreRefused() {
        // Only 63 pixels high: it is previewed, but the save writes nothing and one message names
        // the 64 × 64 minimum.
        QVERIFY(writeImage(source + "/Schmal.png", QSize(200, 63), "PNG"));
        files()->refresh();
        previewAndName(QStringLiteral("Schmal.png"), QStringLiteral("Schmal"));
        QVERIFY(preview()->picture());
        const QStringList before = tree();
        click(QStringLiteral("cmdspeichernd1"));
        QCOMPARE(tree(), before);
        const QList<RecordingDialogs::Call> said = messages();
        QCOMPARE(said.size(), 1);
        QVERIFY2(said.first().text.contains(QStringLiteral("64 × 64")), qPrintable(said.first().text));
    }

    void savesIntoAFolderSpelledInAnotherCase() {
        // With BilderE renamed to lower case, the save must find bildere and not create a second
        // folder BilderE.
        QVERIFY(QDir(at("Pics")).rename(QStringLiteral("BilderE"), QStringLiteral("bildere")));
        previewAndName(QStringLiteral("Hund.jpg"), QStringLiteral("dog"));
        click(QStringLiteral("cmdspeicherne2"));
        QVERIFY(messages().isEmpty());
        QVERIFY(QFile::exists(at("Pics/bildere/Level2/dog.jpg")));
        QVERIFY(!QFileInfo::exists(at("Pics/BilderE")));
    }

    void saveWithoutPreviewAsksAndWritesNothing() {
        // No picture is picked: the save question is still asked once, yet nothing is written.
        word()->setText(QStringLiteral("Hund"));
        const QStringList before = tree();
        click(QStringLiteral("cmdspeichernd1"));
        QCOMPARE(tree(), before);
        QCOMPARE(app->dialogs.calls.size(), 1);
        QCOMPARE(app->dialogs.calls.first().kind, RecordingDialogs::Kind::Question);
    }

    void acceptedWords_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("file");
        // Thirteen characters is the longest word accepted.
        QTest::newRow("13 characters") << "Feuerwehrauto"
                                       << "cmdspeichernd1"
                                       << "Pics/BilderD/Level1/Feuerwehrauto.jpg";
        // Capitals pass, and the file keeps the case typed, HUND.jpg.
        QTest::newRow("capitals use the letter pictures") << "HUND"
                                                          << "cmdspeicherne3"
                                                          << "Pics/BilderE/Level3/HUND.jpg";
        QTest::newRow("umlaut and sharp s") << "Süßigkeit"
                                            << "cmdspeichernd3"
                                            << "Pics/BilderD/Level3/Süßigkeit.jpg";
        QTest::newRow("background") << "Wiese"
                                    << "cmdhintergründe"
                                    << "Pics/Hintergrundbilder/Wiese.jpg";
    }
    void acceptedWords() {
        QFETCH(QString, typed);
        QFETCH(QString, button);
        QFETCH(QString, file);
        previewAndName(QStringLiteral("Hund.jpg"), typed);
        click(button);
        QVERIFY(messages().isEmpty());
        QVERIFY(QFile::exists(at(file)));
    }

    void refusedWords_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("reason");
        const QString d1 = QStringLiteral("cmdspeichernd1");
        const QString background = QStringLiteral("cmdhintergründe");
        // Path separators in either direction are refused for level and background targets alike.
        QTest::newRow("slash") << "../Hund" << d1 << "Schrägstrich";
        QTest::newRow("slash, background") << "../../Hund" << background << "Schrägstrich";
        QTest::newRow("backslash") << "Tiere\\Hund" << d1 << "Schrägstrich";
        QTest::newRow("two dots") << ".." << background << "zwei Punkte";
        QTest::newRow("tab") << "Hu\tnd" << d1 << "Steuerzeichen";
        QTest::newRow("line break") << "Hund\n" << background << "Steuerzeichen";
        // Each of these seven characters is put into "Hu_nd" and must be named in German quotation
        // marks in the verdict.
        for (const char *c : {"<", ">", ":", "\"", "|", "?", "*"}) {
            QTest::addRow("character %s", c)
                << QStringLiteral("Hu%1nd").arg(QLatin1String(c)) << background
                << QStringLiteral("\u201E%1\u201C").arg(QLatin1String(c));
        }
        QTest::newRow("trailing dot") << "Hund." << background << "Punkt oder Leerzeichen enden";
        QTest::newRow("trailing blank") << "Hund " << background << "Punkt oder Leerzeichen enden";
        QTest::newRow("leading dot") << ".Hund" << background << "mit einem Punkt beginnen";
        // "con" in lower case still counts as a reserved device name.
        QTest::newRow("device name") << "con" << background << "reservierter Name";
        QTest::newRow("14 characters")
            << "Feuerwehrautos" << d1 << "zu lang (14 Buchstaben, höchstens 13)";
        // A blank has no letter picture, and background names keep the same rule.
        QTest::newRow("blank in a level word") << "Eis bär" << QStringLiteral("cmdspeicherne2")
                                               << "das Leerzeichen hat kein Buchstabenbild";
        QTest::newRow("blank in a background name")
            << "Wiese am Meer" << background << "das Leerzeichen hat kein Buchstabenbild";
        QTest::newRow("digit") << "Hund1" << d1 << "\u201E1\u201C hat kein Buchstabenbild";
        QTest::newRow("accent") << "Café" << QStringLiteral("cmdspeichernd3")
                                << "\u201E\u00E9\u201C hat kein Buchstabenbild";
        // An e followed by a combining acute is reported as both characters together, as typed.
        const QString decomposed = QStringLiteral("e\u0301");
        QTest::newRow("accent written as two characters")
            << "Caf" + decomposed << d1
            << QStringLiteral("\u201E%1\u201C hat kein Buchstabenbild").arg(decomposed);
        QTest::newRow("emoji, background")
            << "Hund\U0001F436" << background << "\u201E\U0001F436\u201C hat kein Buchstabenbild";
    }
    void refusedWords() {
        QFETCH(QString, typed);
        QFETCH(QString, button);
        QFETCH(QString, reason);
        previewAndName(QStringLiteral("Hund.jpg"), typed);
        QVERIFY2(verdict().contains(reason), qPrintable(verdict()));
        // A word the game could never show cannot be saved anywhere.
        for (QPushButton *b : manager()->window()->findChildren<QPushButton *>()) {
            if (b->objectName().startsWith(QStringLiteral("cmdspeicher")) ||
                b->objectName() == QStringLiteral("cmdhintergründe"))
                QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        }
        const QStringList before = tree();
        // The click on a disabled button does nothing: no file, no dialog, and the word stays as
        // typed.
        click(button);
        QCOMPARE(tree(), before);
        QVERIFY(app->dialogs.calls.isEmpty());
        QCOMPARE(word()->text(), typed);
    }

    void emptyWordIsRefused() {
        // Hund.jpg is picked but no word typed; the save shows one message and writes nothing, and
        // the status stays empty.
        pick(QStringLiteral("Hund.jpg"));
        const QStringList before = tree();
        click(QStringLiteral("cmdspeichernd2"));
        QCOMPARE(tree(), before);
        const QList<RecordingDialogs::Call> said = messages();
        QCOMPARE(said.size(), 1);
        QVERIFY(said.first().text.startsWith(QStringLiteral("Das Bild wurde nicht gespeichert.")));
        QVERIFY(said.first().text.contains(QStringLiteral("das Wort ein")));
        QCOMPARE(status(), QString());
    }

    void unwritableTargets_data() {
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing folder") << "wurde nicht gefunden";
        QTest::newRow("read-only folder") << "fehlt die Berechtigung zum Schreiben";
        QTest::newRow("a folder in the file's place") << "keine gewöhnliche Bilddatei";
    }
    void unwritableTargets() {
        QFETCH(QString, reason);
        const QString folder = at("Pics/BilderE/Level2");
        // The data tag picks the setup; the reason column only holds the part the message must
        // contain.
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        if (tag == QLatin1String("missing folder")) {
            QVERIFY(QDir(folder).removeRecursively());
        } else if (tag == QLatin1String("read-only folder")) {
            QVERIFY(QDir(folder).removeRecursively());
            if (geteuid() == 0) {
                // Root ignores permission bits; the kernel's own folder
                // refuses new files from anyone.
                QVERIFY(QFile::link(QStringLiteral("/sys/kernel"), folder));
            } else {
                QVERIFY(QDir().mkpath(folder));
                // The owner may read and enter the folder but not write into it.
                QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
            }
        } else {
            // A folder named dog.jpg takes the place of the file the save would write.
            QVERIFY(QDir().mkpath(folder + "/dog.jpg"));
        }
        previewAndName(QStringLiteral("Hund.jpg"), QStringLiteral("dog"));
        const QStringList before = tree();
        click(QStringLiteral("cmdspeicherne2"));
        QCOMPARE(tree(), before);
        const QList<RecordingDialogs::Call> said = messages();
        QCOMPARE(said.size(), 1);
        QVERIFY2(said.first().text.contains(reason), qPrintable(said.first().text));
        // The manager stays open after the failure.
        QVERIFY(app->screens.isVisible(ScreenId::Manager));
        // Write permission is given back so the folder does not stay read-only after the test; the
        // result is not checked.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void deleteRemovesTheSelectedFileOnly() {
        previewAndName(QStringLiteral("Katze.JPG"), QString());
        // No answer is queued, so the recorder's yes deletes the file.
        click(QStringLiteral("cmdlöschen"));
        QCOMPARE(app->dialogs.calls.size(), 1);
        QCOMPARE(app->dialogs.calls.first().text,
                 QStringLiteral("Möchten Sie das Bild wirklich löschen?"));
        QCOMPARE(app->dialogs.calls.first().title, QStringLiteral("Tintenfunkel"));
        QVERIFY(!QFile::exists(source + "/Katze.JPG"));
        // The list is read again, and Katze.JPG is gone from it.
        QCOMPARE(listed(),
                 (QStringList{"ente.webp", "foto.jpeg", "Hund.jpg", "kaputt.jpg", "Zebra.PNG"}));
        // The hidden file beside it is left alone.
        QVERIFY(QFile::exists(source + "/.versteckt.jpg"));

        // The preview outlives its file and can still be saved.
        QCOMPARE(preview()->picture()->size(), QSize(200, 80));
        word()->setText(QStringLiteral("Katze"));
        click(QStringLiteral("cmdspeichernd1"));
        const QImage saved(at("Pics/BilderD/Level1/Katze.jpg"));
        QCOMPARE(saved.size(), QSize(400, 400));
        // A blue centre shows that the kept Katze preview was saved, not some other picture.
        QVERIFY(saved.pixelColor(200, 200).blue() > 200);
    }

    void deleteWithoutEffectStillRereadsTheList_data() {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<bool>("ja");
        // Yes with nothing selected, and no with a file selected: both delete nothing.
        QTest::newRow("nothing selected, Ja") << QString() << true;
        QTest::newRow("file selected, Nein") << "Hund.jpg" << false;
    }
    void deleteWithoutEffectStillRereadsTheList() {
        QFETCH(QString, selected);
        QFETCH(bool, ja);
        if (!selected.isEmpty())
            pick(selected);
        // Neu.jpg is written after the list was read, so it appears only if the delete reads the
        // list again.
        QVERIFY(writeImage(source + "/Neu.jpg", QSize(8, 8), "JPG"));
        const QStringList before = tree();
        app->dialogs.answers.enqueue(ja);
        click(QStringLiteral("cmdlöschen"));
        QCOMPARE(tree(), before);
        QCOMPARE(app->dialogs.calls.size(), 1);
        QCOMPARE(app->dialogs.calls.first().kind, RecordingDialogs::Kind::Question);
        QVERIFY(listed().contains(QStringLiteral("Neu.jpg")));
    }

    void deleteFailureIsReported() {
        if (geteuid() == 0)
            QSKIP("root may delete from any folder");
        pick(QStringLiteral("Hund.jpg"));
        // Without write permission on the source folder a normal user cannot delete a file in it;
        // root can, hence the skip above.
        QVERIFY(QFile::setPermissions(source, QFile::ReadOwner | QFile::ExeOwner));
        click(QStringLiteral("cmdlöschen"));
        // Restored right after the click, so the checks below and the next test do not meet a
        // read-only folder.
        QFile::setPermissions(source, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(QFile::exists(source + "/Hund.jpg"));
        QCOMPARE(messages().size(), 1);
        QVERIFY(messages().first().text.contains(QStringLiteral("nicht gelöscht")));
    }

    void driveThatCannotBeOpenedLeadsToTheProgramFolder_data() {
        QTest::addColumn<QString>("drive");
        QTest::newRow("gone") << "/gibt/es/nicht";
        QTest::newRow("a file") << "Quelle/Hund.jpg";
    }
    void driveThatCannotBeOpenedLeadsToTheProgramFolder() {
        QFETCH(QString, drive);
        // A relative row is made absolute below the working folder, so it names an existing file,
        // not a folder.
        if (!drive.startsWith(QLatin1Char('/')))
            drive = at(drive);
        // Adding an entry and selecting it acts as the teacher's choice of a drive that cannot be
        // opened.
        drives()->addItem(QStringLiteral("Stick"), drive);
        drives()->setCurrentIndex(drives()->count() - 1);
        // Both lists fall back to the pictures folder, the drive list keeps showing Stick, and no
        // dialog appears.
        QCOMPARE(folders()->path(), ManagerScreen::picturesFolder());
        QCOMPARE(files()->folder(), ManagerScreen::picturesFolder());
        QCOMPARE(drives()->currentText(), QStringLiteral("Stick"));
        QVERIFY(app->dialogs.calls.isEmpty());
    }

    void driveOpensItsFolder() {
        // A drive that exists opens in the folder list and the file list at once.
        drives()->addItem(QStringLiteral("Stick"), app->root());
        drives()->setCurrentIndex(drives()->count() - 1);
        QCOMPARE(folders()->path(), app->root());
        QCOMPARE(files()->folder(), app->root());
    }

    void offeredDrives() {
        // Each volume is a mount path and a name, empty where the volume has none.
        const QList<drives::Volume> volumes = {
            {"/", ""},
            {"/proc", ""},
            {"/home", ""},
            {"/boot/efi", ""},
            {"/media/lehrer/STICK", "STICK"},
            {"/run/media/lehrer/Kamera", ""},
            {"/mnt/daten", "Schulserver"},
            {"/mediathek", ""},
        };
        // The home passed here gets an entry of its own.
        const QList<drives::Drive> got = drives::offered(volumes, QStringLiteral("/home/lehrer"));
        QStringList labels, paths;
        for (const drives::Drive &d : got) {
            labels << d.label;
            paths << d.path;
        }
        // The given order is kept with the home second after "/": /proc, /home and /boot/efi are
        // dropped, and /mediathek too although it starts with "/media".
        QCOMPARE(paths, (QStringList{"/", "/home/lehrer", "/media/lehrer/STICK",
                                     "/run/media/lehrer/Kamera", "/mnt/daten"}));
        // A volume name is added in brackets after the path; STICK, which already ends the path,
        // is not repeated.
        QCOMPARE(labels[4], QStringLiteral("/mnt/daten [Schulserver]"));
        QCOMPARE(labels[2], QStringLiteral("/media/lehrer/STICK"));

        // indexHolding returns the entry whose path contains the given one: a folder on the stick
        // gives 2, the home itself 1.
        QCOMPARE(drives::indexHolding(got, QStringLiteral("/media/lehrer/STICK/Bilder")), 2);
        QCOMPARE(drives::indexHolding(got, QStringLiteral("/home/lehrer")), 1);
        // /home/lehrerin shares the start of /home/lehrer but is not inside it, so like /etc it
        // falls back to "/" at index 0.
        QCOMPARE(drives::indexHolding(got, QStringLiteral("/home/lehrerin")), 0);
        QCOMPARE(drives::indexHolding(got, QStringLiteral("/etc")), 0);
    }

    void driveListIsReadAgainWhenItOpens() {
        // The drive source is a lambda reading mounted by reference, so the changes below show at
        // the next reading.
        QList<drives::Drive> mounted{{"/", "/"}, {"/home/lehrer", "/home/lehrer"}};
        QWidget parent;
        DriveList list(&parent, QStringLiteral("drvlaufwerke"), [&] { return mounted; });
        parent.show();
        // From here on the spy counts every currentIndexChanged.
        QSignalSpy chosen(&list, &QComboBox::currentIndexChanged);
        list.showDriveOf(QStringLiteral("/home/lehrer/Bilder"));
        QCOMPARE(list.currentText(), QStringLiteral("/home/lehrer"));
        // A stick put in while the manager is open.
        mounted.append(drives::Drive{"/media/lehrer/STICK", "/media/lehrer/STICK"});
        // Opening the popup reads the drives again; closing it at once is enough.
        list.showPopup();
        list.hidePopup();
        QCOMPARE(list.count(), 3);
        QCOMPARE(list.itemData(2).toString(), QStringLiteral("/media/lehrer/STICK"));
        QCOMPARE(list.currentText(), QStringLiteral("/home/lehrer"));
        // Pulled out while it was chosen: the list starts at the first again.
        list.setCurrentIndex(2);
        // The chosen stick disappears from the mounted drives.
        mounted.removeLast();
        list.showPopup();
        list.hidePopup();
        // The single signal counted is setCurrentIndex(2), a move from 1 to 2; so showDriveOf and
        // the reset to the first entry emitted none.
        QCOMPARE(list.count(), 2);
        QCOMPARE(list.currentIndex(), 0);
        // Only the teacher's own choice opens a drive.
        QCOMPARE(chosen.count(), 1);
    }

    void fromTheLoginToASavedAndDeletedWord() {
        // The manager is unloaded so that only the login can open it again.
        app->screens.unload(ScreenId::Manager);
        // Stores the hashed password under the working folder; the call returns an empty string
        // here.
        QCOMPARE(PasswordPlace(app->root(), true, nullptr)
                     .store(teacheraccount::hashed(QStringLiteral("Kreide12"))),
                 QString());
        QVERIFY(app->screens.show(ScreenId::Login));
        Screen *login = app->screens.instance(ScreenId::Login);
        login->control<QLineEdit>(QStringLiteral("txtname"))->setText(QStringLiteral("Mentor"));
        login->control<QLineEdit>(QStringLiteral("txtpasswort"))->setText(QStringLiteral("Kreide12"));
        login->control<QPushButton>(QStringLiteral("cmdOK"))->click();
        // Settling lets the switch from the login to the manager finish.
        TestApp::settle();
        QVERIFY(app->screens.isVisible(ScreenId::Manager));

        folders()->setPath(source);
        previewAndName(QStringLiteral("Hund.jpg"), QStringLiteral("Hund"));
        click(QStringLiteral("cmdspeichernd1"));
        const QString level1 = QStringLiteral("Pics\\BilderD\\Level1");
        QCOMPARE(app->library.listFiles(level1), QStringList{"Hund.jpg"});

        // Deleting from the level folder itself removes the word from what the game's library
        // lists.
        folders()->setPath(at("Pics/BilderD/Level1"));
        pick(QStringLiteral("Hund.jpg"));
        click(QStringLiteral("cmdlöschen"));
        QCOMPARE(app->library.listFiles(level1), QStringList());
        QCOMPARE(listed(), QStringList());
        QVERIFY(messages().isEmpty());
    }

    void showsTheLibraryItWritesTo() {
        TestApp::settle();
        // The label shows the library path with native separators; lblschreibschutz does not exist
        // for an account that may change the library.
        QCOMPARE(control<QLabel>(QStringLiteral("lblsammlung"))->text(),
                 QStringLiteral("Bildersammlung: ") + QDir::toNativeSeparators(at("Pics")));
        QVERIFY(messages().isEmpty());
        QVERIFY(!manager()->control<QLabel>(QStringLiteral("lblschreibschutz")));
    }

    // An account that may not change the library says so at once and
    // offers nothing that would write.
    void readOnlyLibrary_data() {
        QTest::addColumn<QString>("fallbackReason");
        // Without a fallback reason the notice is said alone; with one, the reason comes first.
        QTest::newRow("the library asked for") << QString();
        QTest::newRow("another copy than the one asked for")
            << "Die in den Einstellungen genannte Bildersammlung kann nicht benutzt werden.";
    }
    void readOnlyLibrary() {
        QFETCH(QString, fallbackReason);
        app->screens.unload(ScreenId::Manager);
        // Both are changed while the manager is unloaded, then it is shown afresh.
        app->libraryUse.mayChange = false;
        app->libraryUse.fallbackReason = fallbackReason;
        QVERIFY(app->screens.show(ScreenId::Manager));
        TestApp::settle();
        const QString notice = LibraryUse::readOnlyNotice(app->root());
        QVERIFY(notice.contains(QDir::toNativeSeparators(at("Pics"))));
        QCOMPARE(messages().size(), 1);
        // One message: the reason, a blank line and then the notice, or the notice alone.
        QCOMPARE(messages().first().text,
                 fallbackReason.isEmpty() ? notice : fallbackReason + "\n\n" + notice);
        QCOMPARE(control<QLabel>(QStringLiteral("lblschreibschutz"))->text(), notice);
        QVERIFY(control<QLabel>(QStringLiteral("lblschreibschutz"))->isVisible());
        // Write buttons may exist but must not be visible.
        for (const QPushButton *b : manager()->window()->findChildren<QPushButton *>()) {
            const QString name = b->objectName();
            QVERIFY2(!b->isVisible() || !(name.startsWith(QStringLiteral("cmdspeicher")) ||
                                          name == QStringLiteral("cmdhintergründe") ||
                                          name == QStringLiteral("cmdlöschen")),
                     qPrintable(name));
        }
        QVERIFY(!manager()->window()->findChild<QAction *>(QStringLiteral("mnupasswort"))->isEnabled());
        // Browsing and the preview still work.
        folders()->setPath(source);
        pick(QStringLiteral("Hund.jpg"));
        TestApp::settle();
        QVERIFY(preview()->picture());
        // The way back stays visible.
        QVERIFY(control<QPushButton>(QStringLiteral("cmdzurück"))->isVisible());
    }

    void fallbackIsSaidWhenTheManagerOpens() {
        app->screens.unload(ScreenId::Manager);
        // mayChange is left as the fresh app has it: the reason alone is said, and saving stays
        // offered.
        app->libraryUse.fallbackReason = QStringLiteral("Die Sammlung auf dem Server fehlt.");
        QVERIFY(app->screens.show(ScreenId::Manager));
        TestApp::settle();
        QCOMPARE(messages().size(), 1);
        QCOMPARE(messages().first().text, app->libraryUse.fallbackReason);
        QVERIFY(control<QPushButton>(QStringLiteral("cmdspeichernd1"))->isVisible());
    }

    void backAndMenu() {
        // The instructions open from the menu; leaving with cmdzurück unloads the manager, while
        // start and instructions stay visible and the app does not end.
        manager()->window()->findChild<QAction *>(QStringLiteral("mnuAnleitung"))->trigger();
        QVERIFY(app->screens.isVisible(ScreenId::ManagerInstructions));
        click(QStringLiteral("cmdzurück"));
        TestApp::settle();
        QVERIFY(!app->screens.isLoaded(ScreenId::Manager));
        QVERIFY(app->screens.isVisible(ScreenId::Start));
        QVERIFY(app->screens.isVisible(ScreenId::ManagerInstructions));
        QVERIFY(!app->ended);

        QVERIFY(app->screens.show(ScreenId::Manager));
        // mnuzurück leaves the manager as the button does.
        manager()->window()->findChild<QAction *>(QStringLiteral("mnuzurück"))->trigger();
        TestApp::settle();
        QVERIFY(!app->screens.isLoaded(ScreenId::Manager));
        QVERIFY(!app->ended);

        QVERIFY(app->screens.show(ScreenId::Manager));
        // mnubeenden ends the app and leaves no screen loaded.
        manager()->window()->findChild<QAction *>(QStringLiteral("mnubeenden"))->trigger();
        QVERIFY(app->ended);
        QCOMPARE(app->screens.loadedCount(), 0);
    }
};

// QTEST_MAIN creates the application object and runs each private slot as a test, with init before
// and cleanup after each one and each data row.
QTEST_MAIN(TestManager)
#include "test_manager.moc"
