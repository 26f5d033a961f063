#include "picturetree.h"
#include "testapp.h"

#include "app/art.h"
#include "app/imagebox.h"
#include "library/drawnletter.h"
#include "program/startscreen.h"
#include "teacher/drives.h"
#include "teacher/filelist.h"
#include "teacher/folderlist.h"
#include "teacher/folderlisting.h"
#include "teacher/managerscreen.h"
#include "teacher/teacherscreens.h"

#include <QBuffer>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include <unistd.h>

using picturetree::writeFile;
using picturetree::writeImage;

namespace {
const char *const targetFolders[] = {
    "Pics/BilderD/Level1", "Pics/BilderD/Level2", "Pics/BilderD/Level3",   "Pics/BilderE/Level1",
    "Pics/BilderE/Level2", "Pics/BilderE/Level3", "Pics/Hintergrundbilder"};

QString backslashed(QString path) {
    return path.replace(QLatin1Char('/'), QLatin1Char('\\'));
}
} // namespace

class TestManager : public QObject {
    Q_OBJECT

    std::unique_ptr<TestApp> app;
    QString source;

    ManagerScreen *manager() {
        return dynamic_cast<ManagerScreen *>(app->screens.instance(ScreenId::Manager));
    }
    template <class T> T *control(const QString &name) {
        T *c = manager()->control<T>(name);
        Q_ASSERT(c);
        return c;
    }
    FolderList *folders() { return control<FolderList>(QStringLiteral("Dirverzeichnis")); }
    FileList *files() { return control<FileList>(QStringLiteral("filanzeige")); }
    ImageBox *preview() { return control<ImageBox>(QStringLiteral("Image1")); }
    QLineEdit *word() { return control<QLineEdit>(QStringLiteral("txteingabe")); }
    QComboBox *drives() { return control<QComboBox>(QStringLiteral("drvlaufwerke")); }
    QString status() { return control<QLabel>(QStringLiteral("lblstatus"))->text(); }
    QString verdict() { return control<QLabel>(QStringLiteral("lblwortprobe"))->text(); }
    void click(const QString &button) { control<QPushButton>(button)->click(); }

    QStringList listed() {
        QStringList names;
        for (int i = 0; i < files()->count(); ++i)
            names << files()->item(i)->text();
        return names;
    }
    void pick(const QString &name) {
        const QList<QListWidgetItem *> found = files()->findItems(name, Qt::MatchExactly);
        QVERIFY2(found.size() == 1, qPrintable(name));
        files()->setCurrentItem(found.first());
    }
    void previewAndName(const QString &file, const QString &typed) {
        pick(file);
        word()->setText(typed);
    }
    QString at(const QString &relative) const { return app->root() + QLatin1Char('/') + relative; }

    // Every entry below the working folder with its size: what a save or
    // delete changed.
    QStringList tree() const {
        QStringList out;
        QDirIterator it(app->root(),
                        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            out << QDir(app->root()).relativeFilePath(it.filePath()) + QLatin1Char(':') +
                       QString::number(it.fileInfo().isFile() ? it.fileInfo().size() : -1);
        }
        out.sort();
        return out;
    }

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
        app->screens.registerScreen(ScreenId::Start,
                                    [](Screens &s) { return std::make_unique<StartScreen>(s); });
        registerTeacherScreens(app->screens);
        picturetree::makeLetters(app->root());
        for (const char *folder : targetFolders)
            QVERIFY(QDir().mkpath(at(QString::fromLatin1(folder))));
        source = at(QStringLiteral("Quelle"));
        QVERIFY(writeImage(source + "/Hund.jpg", QSize(40, 30), "JPG", Qt::red));
        QVERIFY(writeImage(source + "/Katze.JPG", QSize(50, 20), "PNG", Qt::blue));
        QVERIFY(writeFile(source + "/kaputt.jpg", "kein Bild"));
        QVERIFY(writeImage(source + "/notiz.jpg.bak", QSize(8, 8), "JPG"));
        QVERIFY(writeImage(source + "/foto.jpeg", QSize(8, 8), "JPG"));
        QVERIFY(writeImage(source + "/Zebra.PNG", QSize(8, 8), "PNG"));
        QVERIFY(writeImage(source + "/ente.webp", QSize(8, 8), "WEBP"));
        QVERIFY(writeImage(source + "/.versteckt.jpg", QSize(8, 8), "JPG"));
        QVERIFY(QDir().mkpath(source + "/Ordner.jpg"));
        QVERIFY(writeImage(source + "/Unterordner/Maus.jpg", QSize(8, 8), "JPG"));

        QVERIFY(app->screens.show(ScreenId::Start));
        QVERIFY(app->screens.show(ScreenId::Manager));
        folders()->setPath(source);
    }
    void cleanup() {
        app.reset();
        TestApp::settle();
    }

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
    void pattern() {
        QFETCH(QString, name);
        QFETCH(bool, listed);
        QCOMPARE(folderlisting::isPictureName(name), listed);
    }

    void opensAtTheProgramFolder() {
        app->screens.unload(ScreenId::Manager);
        QVERIFY(app->screens.show(ScreenId::Manager));
        const QString program = ManagerScreen::programFolder();
        QCOMPARE(folders()->path(), program);
        QCOMPARE(files()->folder(), program);
        QVERIFY(!preview()->picture());
        QCOMPARE(word()->text(), QString());
        QCOMPARE(drives()->itemData(0).toString(), QStringLiteral("/"));
        QCOMPARE(manager()->window()->focusWidget(), drives());
    }

    void fileListShowsPictureNamesOnly() {
        QCOMPARE(files()->folder(), source);
        // Visible files only, sorted without regard to case; no folders.
        QCOMPARE(listed(), (QStringList{"ente.webp", "foto.jpeg", "Hund.jpg", "kaputt.jpg",
                                        "Katze.JPG", "Zebra.PNG"}));
    }

    void folderListOpensAFolderOnDoubleClick() {
        // The open folder and its ancestors first, then its subfolders.
        QStringList tail;
        for (int i = folders()->count() - 3; i < folders()->count(); ++i)
            tail << folders()->item(i)->text().trimmed();
        QCOMPARE(tail, (QStringList{"Quelle", "Ordner.jpg", "Unterordner"}));
        QCOMPARE(folders()->currentItem()->text().trimmed(), QStringLiteral("Quelle"));
        QListWidgetItem *sub = folders()->item(folders()->count() - 1);
        const QPoint centre = folders()->visualItemRect(sub).center();
        QTest::mouseClick(folders()->viewport(), Qt::LeftButton, {}, centre);
        QCOMPARE(folders()->path(), source);
        QTest::mouseDClick(folders()->viewport(), Qt::LeftButton, {}, centre);
        QCOMPARE(folders()->path(), source + "/Unterordner");
        QCOMPARE(listed(), QStringList{"Maus.jpg"});
    }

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
        files()->refresh();
        word()->setText(QStringLiteral("Wort"));
        pick(file);
        QVERIFY(!preview()->picture());
        QCOMPARE(word()->text(), QString());

        previewAndName(QStringLiteral("Hund.jpg"), QStringLiteral("Hund"));
        const Picture hund = preview()->picture();
        QVERIFY(hund);
        QCOMPARE(hund->size(), QSize(40, 30));
        pick(file);
        QCOMPARE(preview()->picture(), hund);
        QCOMPARE(word()->text(), QString());
        QVERIFY(preview()->stretch());
        // Each failed click names the file.
        const QList<RecordingDialogs::Call> said = messages();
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
        click(button);

        QCOMPARE(app->dialogs.calls.size(), 1);
        const RecordingDialogs::Call &asked = app->dialogs.calls.first();
        QCOMPARE(asked.kind, RecordingDialogs::Kind::Question);
        QCOMPARE(asked.text, question);
        QCOMPARE(asked.title, QStringLiteral("Tintenfunkel"));

        const QString path = at(folder + "/Katze.jpg");
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(written.read(2) == "\xFF\xD8");
        QCOMPARE(QImageReader(path).format(), QByteArray("jpeg"));
        // The game finds it, names it and decodes it.
        const QStringList names = app->library.listFiles(backslashed(folder));
        QCOMPARE(names, QStringList{"Katze.jpg"});
        QCOMPARE(PictureLibrary::wordOf(names.first()), QStringLiteral("Katze"));
        const Picture back = app->library.load(backslashed(folder) + "\\Katze.jpg");
        QVERIFY(back);
        QCOMPARE(back->size(), QSize(50, 20));
        const QColor colour = back->pixelColor(10, 10);
        QVERIFY(colour.blue() > 240 && colour.red() < 15 && colour.green() < 15);
        QCOMPARE(status(), QStringLiteral("Gespeichert: Katze.jpg in %1").arg(place));

        QCOMPARE(word()->text(), emptiesWord ? QString() : QStringLiteral("Katze"));
        QCOMPARE(preview()->picture()->size(), QSize(50, 20));
        QCOMPARE(files()->folder(), source);
    }

    void oneSourceSavedInBothLanguagesAddsAPair_data() {
        QTest::addColumn<QString>("secondFile");
        QTest::addColumn<QString>("secondButton");
        QTest::addColumn<QByteArray>("pairs");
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
        const QString pairFile = at(QStringLiteral("Pics/Wortpaare.txt"));
        QVERIFY(writeFile(pairFile, "# Klasse 3b\r\nMaus=mouse"));
        previewAndName(QStringLiteral("Hund.jpg"), QStringLiteral("Hund"));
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
        previewAndName(QStringLiteral("Hund.jpg"), QStringLiteral("dog"));
        app->dialogs.answers.enqueue(ja);
        click(QStringLiteral("cmdspeicherne1"));
        QCOMPARE(word()->text(), QString());
        QCOMPARE(QFile::exists(at("Pics/BilderE/Level1/dog.jpg")), ja);
    }

    void neinWritesNothing() {
        previewAndName(QStringLiteral("Hund.jpg"), QStringLiteral("Hund"));
        const QStringList before = tree();
        app->dialogs.answers.enqueue(false);
        click(QStringLiteral("cmdspeichernd2"));
        QCOMPARE(tree(), before);
        QCOMPARE(word()->text(), QStringLiteral("Hund"));
    }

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
        app->dialogs.answers << true << ja;
        click(QStringLiteral("cmdspeichernd1"));
        // The file in the way is named as it is spelled on disk.
        QCOMPARE(app->dialogs.texts().last(),
                 QStringLiteral("Tier.jpg gibt es schon in Deutsch L1. Ersetzen?"));
        QCOMPARE(app->dialogs.calls.last().kind, RecordingDialogs::Kind::Question);
        QCOMPARE(app->library.listFiles(QStringLiteral("Pics\\BilderD\\Level1")),
                 QStringList{"Tier.jpg"});
        QVERIFY(first.open(QIODevice::ReadOnly));
        const QByteArray after = first.readAll();
        QCOMPARE(after == before, !ja);
        QCOMPARE(QImage(path).size(), ja ? QSize(50, 20) : QSize(40, 30));
        QVERIFY(messages().isEmpty());
        if (ja)
            QCOMPARE(status(), QStringLiteral("Gespeichert: Tier.jpg in Deutsch L1"));
    }

    void aFileThatAppearsMeanwhileIsNotOverwritten() {
        previewAndName(QStringLiteral("Hund.jpg"), QStringLiteral("Tier"));
        // Another computer saves "Tier" while this teacher reads the question.
        const QString other = at("Pics/BilderD/Level1/TIER.jpg");
        app->dialogs.whileOpen = [&] {
            if (!QFile::exists(other))
                QVERIFY(writeImage(other, QSize(7, 7), "JPG"));
        };
        app->dialogs.answers << true << false;
        click(QStringLiteral("cmdspeichernd1"));
        QCOMPARE(app->dialogs.texts().last(),
                 QStringLiteral("TIER.jpg gibt es schon in Deutsch L1. Ersetzen?"));
        QCOMPARE(app->library.listFiles(QStringLiteral("Pics\\BilderD\\Level1")),
                 QStringList{"TIER.jpg"});
        QCOMPARE(QImage(other).size(), QSize(7, 7));
    }

    void questionSaysWhatToKnowAndTheWordIsSavedAllTheSame() {
        QVERIFY(writeImage(at("Pics/BilderD/Level1/Ente.jpg")));
        previewAndName(QStringLiteral("Hund.jpg"), QStringLiteral("ente"));
        app->dialogs.answers << true;
        click(QStringLiteral("cmdspeichernd2"));
        QCOMPARE(app->dialogs.texts(),
                 QStringList{"Deutsche Namenwörter groß schreiben?\n\n"
                             "\u201EEnte\u201C gibt es schon in Deutsch L1.\n\n"
                             "Möchten Sie das Bild im Ordner Deutsch Level 2 speichern?"});
        QVERIFY(QFile::exists(at("Pics/BilderD/Level2/ente.jpg")));
    }

    // A save killed midway leaves a hidden file that no list shows: opening
    // the manager removes those older than an hour, and nothing else.
    void openingRemovesStaleSaveTemporaries() {
        manager()->window()->close();
        TestApp::settle();
        const QString stale = at("Pics/BilderE/Level2/.tintenfunkel-a1B2c3");
        const QString fresh = at("Pics/BilderE/Level2/.tintenfunkel-x9Y8z7");
        const QString background = at("Pics/Hintergrundbilder/.tintenfunkel-q1W2e3");
        const QString teachers = at("Pics/BilderD/Level1/.tintenfunkel-notiz.jpg");
        QVERIFY(writeFile(stale, "halb") && writeFile(fresh, "gerade") &&
                writeFile(background, "halb") && writeFile(teachers, "alt"));
        const QDateTime twoHoursAgo = QDateTime::currentDateTime().addSecs(-2 * 3600);
        for (const QString &path : {stale, background, teachers}) {
            QFile file(path);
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
        QTest::newRow("German noun") << "Hund" << 4 << "4 Buchstaben: passt" << true;
        // Which language the word is for shows only with the button pressed.
        QTest::newRow("small first letter") << "hund" << 4 << "4 Buchstaben: passt" << true;
        QTest::newRow("capital first letter") << "Dog" << 3 << "3 Buchstaben: passt" << true;
        QTest::newRow("accent") << "Café" << 4 << "\u201E\u00E9\u201C hat kein Buchstabenbild"
                                << false;
        QTest::newRow("emoji") << "Hund\U0001F436" << 5
                               << "\u201E\U0001F436\u201C hat kein Buchstabenbild" << false;
        QTest::newRow("15 letters")
            << "Feuerwehrautoss" << 15 << "zu lang (15 Buchstaben, höchstens 13)" << false;
        QTest::newRow("empty") << "" << 0 << "" << true;
    }
    void wordCheckShowsTheChildsTiles() {
        QFETCH(QString, typed);
        QFETCH(int, tiles);
        QFETCH(QString, verdict);
        QFETCH(bool, saveable);
        word()->setText(QStringLiteral("Zebra"));
        word()->setText(typed);
        QVERIFY2(this->verdict().contains(verdict), qPrintable(this->verdict()));
        QCOMPARE(this->verdict().isEmpty(), verdict.isEmpty());
        QVERIFY2(!this->verdict().contains(QStringLiteral("schreiben?")),
                 qPrintable(this->verdict()));
        const QList<ImageBox *> shown =
            control<QWidget>(QStringLiteral("picwortprobe"))->findChildren<ImageBox *>();
        QCOMPARE(shown.size(), tiles);
        QCOMPARE(control<QPushButton>(QStringLiteral("cmdspeichernd1"))->isEnabled(), saveable);
        // The first tile is the game's own letter picture at tile size.
        if (typed.startsWith(QLatin1Char('H'))) {
            const Picture h = app->library.load(PictureLibrary::letterPath("h"), QSize(49, 49));
            QCOMPARE(shown.first()->picture()->size(), h->size());
            QCOMPARE(shown.first()->picture()->pixel(h->width() / 2, h->height() / 2),
                     h->pixel(h->width() / 2, h->height() / 2));
        }
    }

    void unreadableLetterPictureIsDrawnInCapitals() {
        QVERIFY(writeFile(at("Pics/Buchstaben/h.gif"), "kaputt"));
        manager()->window()->close();
        TestApp::settle();
        QVERIFY(app->screens.show(ScreenId::Manager));
        word()->setText(QStringLiteral("hund"));
        const ImageBox *first = control<ImageBox>(QStringLiteral("picbuchstabe(0)"));
        const QImage drawn = *drawnLetter(QStringLiteral("H"));
        QCOMPARE(first->picture()->convertToFormat(drawn.format()), drawn);
    }

    void photosSaveUprightAndSmall_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("saved");
        QTest::newRow("camera photo 4000 x 3000") << "IMG_0001.JPG" << QSize(1024, 768);
        QTest::newRow("PNG") << "Tafel.png" << QSize(300, 200);
        QTest::newRow("photo taken upright") << "IMG_0002.jpeg" << QSize(40, 60);
    }
    void photosSaveUprightAndSmall() {
        QFETCH(QString, file);
        QFETCH(QSize, saved);
        const QString path = source + QLatin1Char('/') + file;
        if (file == QLatin1String("IMG_0001.JPG")) {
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
            // note to turn it a quarter clockwise.
            QImage lying(60, 40, QImage::Format_RGB32);
            lying.fill(Qt::blue);
            for (int y = 0; y < 40; ++y) {
                for (int x = 0; x < 30; ++x)
                    lying.setPixel(x, y, qRgb(255, 0, 0));
            }
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QVERIFY(lying.save(&buffer, "JPG"));
            // An Exif block with only the orientation tag: 6, turn clockwise.
            const QByteArray exif("\xFF\xE1\x00\x22"
                                  "Exif\0\0"
                                  "MM\0\x2A\0\0\0\x08"
                                  "\0\x01"
                                  "\x01\x12\0\x03\0\0\0\x01\0\x06\0\0"
                                  "\0\0\0\0",
                                  36);
            QVERIFY(writeFile(path, bytes.insert(2, exif)));
            QCOMPARE(QImageReader(path).transformation(), QImageIOHandler::TransformationRotate90);
        }
        files()->refresh();
        previewAndName(file, QStringLiteral("Foto"));
        click(QStringLiteral("cmdspeichernd1"));
        QVERIFY(messages().isEmpty());

        const QString written = at("Pics/BilderD/Level1/Foto.jpg");
        QImageReader reader(written);
        reader.setAutoTransform(false);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        const QImage back = reader.read();
        QCOMPARE(back.size(), saved);
        QVERIFY(QFileInfo(written).size() < 1000 * 1000);
        if (file == QLatin1String("IMG_0002.jpeg")) {
            // Upright even for a viewer that ignores the camera's note.
            QVERIFY(back.pixelColor(20, 10).red() > 200);
            QVERIFY(back.pixelColor(20, 50).blue() > 200);
        }
        // The level now lists it where the teacher looks.
        folders()->setPath(at("Pics/BilderD/Level1"));
        QCOMPARE(listed(), QStringList{"Foto.jpg"});
    }

    void savesIntoAFolderSpelledInAnotherCase() {
        QVERIFY(QDir(at("Pics")).rename(QStringLiteral("BilderE"), QStringLiteral("bildere")));
        previewAndName(QStringLiteral("Hund.jpg"), QStringLiteral("dog"));
        click(QStringLiteral("cmdspeicherne2"));
        QVERIFY(messages().isEmpty());
        QVERIFY(QFile::exists(at("Pics/bildere/Level2/dog.jpg")));
        QVERIFY(!QFileInfo::exists(at("Pics/BilderE")));
    }

    void saveWithoutPreviewAsksAndWritesNothing() {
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
        QTest::newRow("13 characters") << "Feuerwehrauto"
                                       << "cmdspeichernd1"
                                       << "Pics/BilderD/Level1/Feuerwehrauto.jpg";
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
        QTest::newRow("slash") << "../Hund" << d1 << "Schrägstrich";
        QTest::newRow("slash, background") << "../../Hund" << background << "Schrägstrich";
        QTest::newRow("backslash") << "Tiere\\Hund" << d1 << "Schrägstrich";
        QTest::newRow("two dots") << ".." << background << "zwei Punkte";
        QTest::newRow("tab") << "Hu\tnd" << d1 << "Steuerzeichen";
        QTest::newRow("line break") << "Hund\n" << background << "Steuerzeichen";
        for (const char *c : {"<", ">", ":", "\"", "|", "?", "*"}) {
            QTest::addRow("character %s", c)
                << QStringLiteral("Hu%1nd").arg(QLatin1String(c)) << background
                << QStringLiteral("\u201E%1\u201C").arg(QLatin1String(c));
        }
        QTest::newRow("trailing dot") << "Hund." << background << "Punkt oder Leerzeichen enden";
        QTest::newRow("trailing blank") << "Hund " << background << "Punkt oder Leerzeichen enden";
        QTest::newRow("leading dot") << ".Hund" << background << "mit einem Punkt beginnen";
        QTest::newRow("device name") << "con" << background << "reservierter Name";
        QTest::newRow("14 characters")
            << "Feuerwehrautos" << d1 << "zu lang (14 Buchstaben, höchstens 13)";
        QTest::newRow("blank in a level word") << "Eis bär" << QStringLiteral("cmdspeicherne2")
                                               << "das Leerzeichen hat kein Buchstabenbild";
        QTest::newRow("blank in a background name")
            << "Wiese am Meer" << background << "das Leerzeichen hat kein Buchstabenbild";
        QTest::newRow("digit") << "Hund1" << d1 << "\u201E1\u201C hat kein Buchstabenbild";
        QTest::newRow("accent") << "Café" << QStringLiteral("cmdspeichernd3")
                                << "\u201E\u00E9\u201C hat kein Buchstabenbild";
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
        click(button);
        QCOMPARE(tree(), before);
        QVERIFY(app->dialogs.calls.isEmpty());
        QCOMPARE(word()->text(), typed);
    }

    void emptyWordIsRefused() {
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
                QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
            }
        } else {
            QVERIFY(QDir().mkpath(folder + "/dog.jpg"));
        }
        previewAndName(QStringLiteral("Hund.jpg"), QStringLiteral("dog"));
        const QStringList before = tree();
        click(QStringLiteral("cmdspeicherne2"));
        QCOMPARE(tree(), before);
        const QList<RecordingDialogs::Call> said = messages();
        QCOMPARE(said.size(), 1);
        QVERIFY2(said.first().text.contains(reason), qPrintable(said.first().text));
        QVERIFY(app->screens.isVisible(ScreenId::Manager));
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void deleteRemovesTheSelectedFileOnly() {
        previewAndName(QStringLiteral("Katze.JPG"), QString());
        click(QStringLiteral("cmdlöschen"));
        QCOMPARE(app->dialogs.calls.size(), 1);
        QCOMPARE(app->dialogs.calls.first().text,
                 QStringLiteral("Möchten Sie das Bild wirklich löschen?"));
        QCOMPARE(app->dialogs.calls.first().title, QStringLiteral("Tintenfunkel"));
        QVERIFY(!QFile::exists(source + "/Katze.JPG"));
        QCOMPARE(listed(),
                 (QStringList{"ente.webp", "foto.jpeg", "Hund.jpg", "kaputt.jpg", "Zebra.PNG"}));
        QVERIFY(QFile::exists(source + "/.versteckt.jpg"));

        // The preview outlives its file and can still be saved.
        QCOMPARE(preview()->picture()->size(), QSize(50, 20));
        word()->setText(QStringLiteral("Katze"));
        click(QStringLiteral("cmdspeichernd1"));
        QCOMPARE(QImage(at("Pics/BilderD/Level1/Katze.jpg")).size(), QSize(50, 20));
    }

    void deleteWithoutEffectStillRereadsTheList_data() {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<bool>("ja");
        QTest::newRow("nothing selected, Ja") << QString() << true;
        QTest::newRow("file selected, Nein") << "Hund.jpg" << false;
    }
    void deleteWithoutEffectStillRereadsTheList() {
        QFETCH(QString, selected);
        QFETCH(bool, ja);
        if (!selected.isEmpty())
            pick(selected);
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
        QVERIFY(QFile::setPermissions(source, QFile::ReadOwner | QFile::ExeOwner));
        click(QStringLiteral("cmdlöschen"));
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
        if (!drive.startsWith(QLatin1Char('/')))
            drive = at(drive);
        drives()->addItem(QStringLiteral("Stick"), drive);
        drives()->setCurrentIndex(drives()->count() - 1);
        QCOMPARE(folders()->path(), ManagerScreen::programFolder());
        QCOMPARE(files()->folder(), ManagerScreen::programFolder());
        QCOMPARE(drives()->currentText(), QStringLiteral("Stick"));
        QVERIFY(app->dialogs.calls.isEmpty());
    }

    void driveOpensItsFolder() {
        drives()->addItem(QStringLiteral("Stick"), app->root());
        drives()->setCurrentIndex(drives()->count() - 1);
        QCOMPARE(folders()->path(), app->root());
        QCOMPARE(files()->folder(), app->root());
    }

    void offeredDrives() {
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
        const QList<drives::Drive> got = drives::offered(volumes, QStringLiteral("/home/lehrer"));
        QStringList labels, paths;
        for (const drives::Drive &d : got) {
            labels << d.label;
            paths << d.path;
        }
        QCOMPARE(paths, (QStringList{"/", "/home/lehrer", "/media/lehrer/STICK",
                                     "/run/media/lehrer/Kamera", "/mnt/daten"}));
        QCOMPARE(labels[4], QStringLiteral("/mnt/daten [Schulserver]"));
        QCOMPARE(labels[2], QStringLiteral("/media/lehrer/STICK"));

        QCOMPARE(drives::indexHolding(got, QStringLiteral("/media/lehrer/STICK/Bilder")), 2);
        QCOMPARE(drives::indexHolding(got, QStringLiteral("/home/lehrer")), 1);
        QCOMPARE(drives::indexHolding(got, QStringLiteral("/home/lehrerin")), 0);
        QCOMPARE(drives::indexHolding(got, QStringLiteral("/etc")), 0);
    }

    void fromTheLoginToASavedAndDeletedWord() {
        app->screens.unload(ScreenId::Manager);
        QVERIFY(app->screens.show(ScreenId::Login));
        Screen *login = app->screens.instance(ScreenId::Login);
        login->control<QLineEdit>(QStringLiteral("txtname"))->setText(QStringLiteral("Mentor"));
        QString password = QStringLiteral("7edierklefaT");
        std::reverse(password.begin(), password.end());
        login->control<QLineEdit>(QStringLiteral("txtpasswort"))->setText(password);
        login->control<QPushButton>(QStringLiteral("cmdOK"))->click();
        TestApp::settle();
        QVERIFY(app->screens.isVisible(ScreenId::Manager));

        folders()->setPath(source);
        previewAndName(QStringLiteral("Hund.jpg"), QStringLiteral("Hund"));
        click(QStringLiteral("cmdspeichernd1"));
        const QString level1 = QStringLiteral("Pics\\BilderD\\Level1");
        QCOMPARE(app->library.listFiles(level1), QStringList{"Hund.jpg"});

        folders()->setPath(at("Pics/BilderD/Level1"));
        pick(QStringLiteral("Hund.jpg"));
        click(QStringLiteral("cmdlöschen"));
        QCOMPARE(app->library.listFiles(level1), QStringList());
        QCOMPARE(listed(), QStringList());
        QVERIFY(messages().isEmpty());
    }

    void backAndMenu() {
        manager()->window()->findChild<QAction *>(QStringLiteral("mnuAnleitung"))->trigger();
        QVERIFY(app->screens.isVisible(ScreenId::ManagerInstructions));
        click(QStringLiteral("cmdzurück"));
        TestApp::settle();
        QVERIFY(!app->screens.isLoaded(ScreenId::Manager));
        QVERIFY(app->screens.isVisible(ScreenId::Start));
        QVERIFY(app->screens.isVisible(ScreenId::ManagerInstructions));
        QVERIFY(!app->ended);

        QVERIFY(app->screens.show(ScreenId::Manager));
        manager()->window()->findChild<QAction *>(QStringLiteral("mnuzurück"))->trigger();
        TestApp::settle();
        QVERIFY(!app->screens.isLoaded(ScreenId::Manager));
        QVERIFY(!app->ended);

        QVERIFY(app->screens.show(ScreenId::Manager));
        manager()->window()->findChild<QAction *>(QStringLiteral("mnubeenden"))->trigger();
        QVERIFY(app->ended);
        QCOMPARE(app->screens.loadedCount(), 0);
    }
};

QTEST_MAIN(TestManager)
#include "test_manager.moc"
