/*
 * Drives the whole program end to end through its screens, as a child or a teacher would, on top
 * of a fixture that supplies screens, dialogs, a clock and services. Session wraps that fixture
 * and swaps in a printer stub that reports no printer. It also offers helpers for the intro,
 * clicking, picking a picture, spelling an answer and playing a level; most of them settle the
 * fixture afterwards, so background work has finished before the next check. Each test starts at
 * the intro and then chains these helpers. Dialog answers and file names are queued on the fixture
 * before the click that will ask for them.
 */
#include "programfixture.h"

#include "app/imagebox.h"
#include "classroom/duration.h"
#include "game/gamescreen.h"
#include "picturetree.h"
#include "printing/printer.h"
#include "teacher/cropview.h"
#include "teacher/filelist.h"
#include "teacher/folderlist.h"
#include "teacher/managerscreen.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// No printer on this machine: the certificate goes into a PDF file.
class AbsentPrinter : public Printer {
public:
    // Counts each call and reports that no printer exists; the certificate test expects exactly
    // one call and still expects a PDF file afterwards.
    Result print(const PrintDocument &) override {
        ++calls;
        return {Outcome::NoPrinter, {}};
    }
    int calls = 0;
};

struct Session : ProgramFixture {
    // The fixture keeps only a pointer to this member, so the stub lives exactly as long as the
    // Session.
    Session() { services.printer = &printer; }

    AbsentPrinter printer;

    // Returns null, after logging the control and screen names, when the screen has no instance or
    // lacks the control, so a wrong name shows in the log.
    template <class T = QWidget> T *control(ScreenId id, const QString &name) {
        Screen *s = screens.instance(id);
        T *c = s ? s->control<T>(name) : nullptr;
        if (!c)
            qWarning() << "missing" << name << "on" << id.name();
        return c;
    }

    // A click, and whatever it opens in the background has opened.
    void click(ScreenId id, const QString &button) {
        control<QPushButton>(id, button)->click();
        // Settling after the click lets queued calls and worker results arrive, so callers can
        // check the next screen at once.
        settle();
    }

    void skipIntro() {
        // The intro's button starts a worker that reads the class list, so the start screen is
        // awaited with a retrying check rather than tested at once; by then the intro is unloaded,
        // not merely hidden.
        QVERIFY(screens.show(ScreenId::Intro));
        click(ScreenId::Intro, QStringLiteral("cmdIntro"));
        // After "Wer spielt?" read the class list on a worker.
        QTRY_VERIFY(screens.isVisible(ScreenId::Start));
        QVERIFY(!screens.instance(ScreenId::Intro));
    }

    // Picks the first picture left on the board, as a child would.
    void pickPicture(GameScreen *game) {
        // Scans the 25 board slots img(0) to img(24) in index order and clicks the first one that
        // is shown and enabled. Solved pictures end up hidden, so repeated calls move on to the
        // next unsolved one.
        for (int i = 0; i < 25; ++i) {
            auto *slot = game->control<ImageBox>(QStringLiteral("img(%1)").arg(i));
            if (!slot->isHidden() && slot->isEnabled()) {
                QTest::mouseClick(slot, Qt::LeftButton);
                return;
            }
        }
        QFAIL("no picture left to pick");
    }

    // Clicks the tiles of the word in order, then the check button.
    void spellAndCheck(GameScreen *game, const QString &answer) {
        // For each character, takes the first of the 13 letter tiles that is visible and carries
        // that letter. An empty answer clicks no tile and only presses check, which the game-over
        // tests count as a wrong answer.
        for (const QChar c : answer) {
            ImageBox *tile = nullptr;
            for (int k = 0; k < 13 && !tile; ++k) {
                auto *t = game->control<ImageBox>(QStringLiteral("imgbuchstabe(%1)").arg(k));
                if (!t->isHidden() && game->level()->tileLetter(k) == QString(c))
                    tile = t;
            }
            // Fails with the missing letter named; the macro returns only from this helper.
            QVERIFY2(tile, qPrintable(QStringLiteral("no tile for ") + c));
            QTest::mouseClick(tile, Qt::LeftButton);
        }
        game->control<QPushButton>(QStringLiteral("cmdPrüfen"))->click();
    }

    // Solves all 25 pictures, `seconds` of play each; returns the level time.
    void playLevel(ScreenId id, int seconds) {
        // Each of the 25 rounds picks a picture and moves the fake clock on by the given seconds.
        // It then fires the game's tmrZeit timeout by hand, so the game sees the new time without
        // waiting for real time, and spells the level's target word. For example, 10 seconds per
        // picture adds up to 250 seconds for the level.
        QVERIFY(screens.isVisible(id));
        auto *game = dynamic_cast<GameScreen *>(screens.instance(id));
        for (int n = 0; n < 25; ++n) {
            pickPicture(game);
            clock.advanceSeconds(seconds);
            QMetaObject::invokeMethod(game->control<QTimer>(QStringLiteral("tmrZeit")), "timeout");
            spellAndCheck(game, game->level()->targetWord());
        }
        // After the 25th correct answer the level screen is unloaded; settling lets the following
        // screen finish opening.
        QVERIFY(!screens.isLoaded(id));
        settle();
    }
};

} // namespace

class TestFullRun : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wholeLanguage_data() {
        QTest::addColumn<bool>("german");
        QTest::newRow("Deutsch") << true;
        QTest::newRow("English") << false;
    }

    // Plays all three levels of one language, enters a name, prints the certificate into a PDF and
    // returns to the start screen.
    void wholeLanguage() {
        QFETCH(bool, german);
        Session run;
        run.skipIntro();
        run.click(ScreenId::Start,
                  german ? QStringLiteral("cmdDeutsch") : QStringLiteral("cmdEnglisch"));

        const ScreenId games[] = {
            german ? ScreenId::game(Language::German, 1) : ScreenId::game(Language::English, 1),
            german ? ScreenId::game(Language::German, 2) : ScreenId::game(Language::English, 2),
            german ? ScreenId::game(Language::German, 3) : ScreenId::game(Language::English, 3)};
        const ScreenId wins[] = {german ? ScreenId::levelComplete(Language::German, 1)
                                        : ScreenId::levelComplete(Language::English, 1),
                                 german ? ScreenId::levelComplete(Language::German, 2)
                                        : ScreenId::levelComplete(Language::English, 2),
                                 german ? ScreenId::levelComplete(Language::German, 3)
                                        : ScreenId::levelComplete(Language::English, 3)};
        // Each win screen must show 25 times its level's seconds per picture, formatted by
        // formatDuration; for level 2 that is 25 × 20 = 500 seconds.
        const int perPicture[] = {10, 20, 30};
        for (int level = 0; level < 3; ++level) {
            run.playLevel(games[level], perPicture[level]);
            QVERIFY(run.screens.isVisible(wins[level]));
            const QString shown = formatDuration(std::chrono::seconds(25 * perPicture[level]));
            QCOMPARE(run.control<QLabel>(wins[level], QStringLiteral("gebrauchteZeit"))->text(),
                     shown);
            // Only the first two win screens move on to the next level with cmdweiter; the third
            // is handled below, after its name box is filled.
            if (level < 2) {
                run.click(wins[level], QStringLiteral("cmdweiter"));
                QVERIFY(!run.screens.isLoaded(wins[level]));
            }
        }
        // Name, certificate, print into a PDF, back to the start.
        const ScreenId certificate = german ? ScreenId::certificate(Language::German)
                                            : ScreenId::certificate(Language::English);
        // Takes the first QLineEdit found anywhere in the third win screen's window as the name
        // box.
        auto *name = run.screens.instance(wins[2])->window()->findChild<QLineEdit *>();
        QVERIFY(name);
        name->setText(QStringLiteral("Anna-Lena Müller"));
        run.click(wins[2], QStringLiteral("cmdweiter"));
        QVERIFY(run.screens.isVisible(certificate));
        QVERIFY(!run.screens.isLoaded(wins[2]));
        // The German and English certificates give their name label different object names.
        QCOMPARE(run.control<QLabel>(certificate, german ? QStringLiteral("lblname")
                                                         : QStringLiteral("lblname1"))
                     ->text(),
                 QStringLiteral("Anna-Lena Müller"));
        // The certificate shows the total of all three levels: 250 + 500 + 750 = 1500 seconds,
        // formatted as 0:25:00.
        QCOMPARE(run.control<QLabel>(certificate, QStringLiteral("lblZeit"))->text(),
                 QStringLiteral("0:25:00"));

        const QString pdf = run.root() + QStringLiteral("/urkunde.pdf");
        // Queues exactly one yes and one file name for the print flow; with the stub reporting no
        // printer, the click must still leave a PDF at that path.
        run.dialogs.answers.clear();
        run.dialogs.answers.enqueue(true);
        run.dialogs.fileNames.enqueue(pdf);
        run.click(certificate, QStringLiteral("cmdDrucken"));
        QCOMPARE(run.printer.calls, 1);
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A PDF file begins with the five bytes checked here.
        QVERIFY(file.read(5) == "%PDF-");

        run.click(certificate, QStringLiteral("cmdanfang"));
        run.settle();
        // Only the start screen may be left loaded, and the program must keep running.
        QVERIFY(!run.screens.isLoaded(certificate));
        QVERIFY(run.screens.isVisible(ScreenId::Start));
        QVERIFY(!run.ended);
        QCOMPARE(run.screens.loadedCount(), 1);
    }

    // The screen ids are stored as ints through index() and rebuilt with ScreenId::at, so the rows
    // can use plain int columns; German uses level 2 and English level 3.
    void gameOver_data() {
        QTest::addColumn<int>("game");
        QTest::addColumn<int>("over");
        QTest::addColumn<QString>("wrong");
        QTest::newRow("Deutsch") << ScreenId(ScreenId::game(Language::German, 2)).index()
                                 << ScreenId(ScreenId::gameOver(Language::German)).index()
                                 << "Diese Antwort ist leider Falsch";
        QTest::newRow("English") << ScreenId(ScreenId::game(Language::English, 3)).index()
                                 << ScreenId(ScreenId::gameOver(Language::English)).index()
                                 << "This answer is not correct";
    }

    void gameOver() {
        QFETCH(int, game);
        QFETCH(int, over);
        QFETCH(QString, wrong);
        Session run;
        run.skipIntro();
        QVERIFY(run.screens.show(ScreenId::at(game)));
        auto *screen = dynamic_cast<GameScreen *>(run.screens.instance(ScreenId::at(game)));
        run.pickPicture(screen);
        // Five empty answers are each wrong. After the fifth, the test expects five wrong-answer
        // dialog texts, the level unloaded and the game-over screen visible.
        for (int i = 0; i < 5; ++i)
            run.spellAndCheck(screen, QString());
        QCOMPARE(run.dialogs.texts(), QStringList(5, wrong));
        QVERIFY(!run.screens.isLoaded(ScreenId::at(game)));
        QVERIFY(run.screens.isVisible(ScreenId::at(over)));

        run.click(ScreenId::at(over), QStringLiteral("cmdanfang"));
        run.settle();
        QVERIFY(run.screens.isVisible(ScreenId::Start));
        // The same level starts afresh, with five lives.
        QVERIFY(run.screens.show(ScreenId::at(game)));
        // Showing the level again must start it with five lives and no wrong answers counted.
        QCOMPARE(run.control<QLabel>(ScreenId::at(game), QStringLiteral("lblLeben"))->text(),
                 QStringLiteral("5"));
        QCOMPARE(screen->level()->wrongAnswers(), 0);
    }

    void teacherAddsAPictureThatTheGameThenShows() {
        Session run;
        run.skipIntro();
        // German level 1 is one picture short of a level.
        const QString level1 = run.root() + QStringLiteral("/Pics/BilderD/Level1");
        // Keeps the first 24 files in name order and deletes the rest. Clicking Deutsch then loads
        // no game and opens exactly one dialog.
        const QStringList files = QDir(level1).entryList(QDir::Files, QDir::Name);
        for (int i = 24; i < files.size(); ++i)
            QFile::remove(level1 + QLatin1Char('/') + files.at(i));
        run.click(ScreenId::Start, QStringLiteral("cmdDeutsch"));
        QVERIFY(!run.screens.isLoaded(ScreenId::game(Language::German, 1)));
        QCOMPARE(run.dialogs.calls.size(), 1);

        // The Mentor menu entry opens the login screen.
        run.control<QAction>(ScreenId::Start, QStringLiteral("Mentor"))->trigger();
        run.control<QLineEdit>(ScreenId::Login, QStringLiteral("txtname"))
            ->setText(QStringLiteral("Mentor"));
        run.control<QLineEdit>(ScreenId::Login, QStringLiteral("txtpasswort"))
            ->setText(QStringLiteral("Tafelkreide7"));
        // Logging in with the initial password opens the dlgpasswort dialog on the login window.
        // There the old password and the new one, entered twice, must be given before the manager
        // opens.
        run.click(ScreenId::Login, QStringLiteral("cmdOK"));
        // The first login asks for a password of the teacher's own.
        auto *change = run.screens.instance(ScreenId::Login)
                           ->window()
                           ->findChild<QDialog *>(QStringLiteral("dlgpasswort"));
        QVERIFY(change && change->isVisible());
        change->findChild<QLineEdit *>(QStringLiteral("txtaltespasswort"))
            ->setText(QStringLiteral("Tafelkreide7"));
        for (const char *box : {"txtneuespasswort", "txtwiederholung"})
            change->findChild<QLineEdit *>(QString::fromLatin1(box))
                ->setText(QStringLiteral("Kreide12"));
        change->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        run.settle();
        QVERIFY(!run.screens.isLoaded(ScreenId::Login));
        QVERIFY(run.screens.isVisible(ScreenId::Manager));

        // A photo from somewhere outside the library, saved as "Schlüssel".
        const QString photos = run.root() + QStringLiteral("/Fotos");
        // Writes a 640×480 image into a folder outside the picture library; pointing the folder
        // list there must list exactly that one file.
        QVERIFY(picturetree::writeImage(photos + QStringLiteral("/IMG_0042.JPG"), QSize(640, 480)));
        auto *manager = dynamic_cast<ManagerScreen *>(run.screens.instance(ScreenId::Manager));
        manager->control<FolderList>(QStringLiteral("Dirverzeichnis"))->setPath(photos);
        auto *fileList = manager->control<FileList>(QStringLiteral("filanzeige"));
        QCOMPARE(fileList->count(), 1);
        fileList->setCurrentRow(0);
        // The crop view loads the selected picture in the background, so the test waits until it
        // stops waiting before naming and saving it.
        QTRY_VERIFY(!manager->control<CropView>(QStringLiteral("Image1"))->isWaiting());
        manager->control<QLineEdit>(QStringLiteral("txteingabe"))
            ->setText(QStringLiteral("Schlüssel"));
        // One yes answer is queued for the save; cmdspeichernd1 must write Schlüssel.jpg into
        // German level 1, which brings the level back to 25 pictures.
        run.dialogs.answers.clear();
        run.dialogs.answers.enqueue(true);
        run.click(ScreenId::Manager, QStringLiteral("cmdspeichernd1"));
        QVERIFY(QFile::exists(level1 + QStringLiteral("/Schlüssel.jpg")));
        run.click(ScreenId::Manager, QStringLiteral("cmdzurück"));

        run.click(ScreenId::Start, QStringLiteral("cmdDeutsch"));
        QVERIFY(run.screens.isVisible(ScreenId::game(Language::German, 1)));
        auto *game =
            dynamic_cast<GameScreen *>(run.screens.instance(ScreenId::game(Language::German, 1)));
        int slot = 0;
        // Searches the 25 slots for the new word; its slot must exist, become the target word when
        // clicked, and be hidden once the word is spelled.
        while (slot < 25 && game->level()->word(slot) != QStringLiteral("Schlüssel"))
            ++slot;
        QVERIFY(slot < 25);
        QTest::mouseClick(game->control<ImageBox>(QStringLiteral("img(%1)").arg(slot)),
                          Qt::LeftButton);
        QCOMPARE(game->level()->targetWord(), QStringLiteral("Schlüssel"));
        run.spellAndCheck(game, QStringLiteral("Schlüssel"));
        QVERIFY(game->control<ImageBox>(QStringLiteral("img(%1)").arg(slot))->isHidden());
    }

    // Closing the start window while a game is open must not end the program. The program ends
    // only when the game window, the last screen, closes too.
    void programEndsOnlyWithTheLastScreen() {
        Session run;
        run.skipIntro();
        run.click(ScreenId::Start, QStringLiteral("cmdEnglisch"));
        run.screens.instance(ScreenId::Start)->window()->close();
        run.settle();
        QVERIFY(!run.ended);
        // The game plays on without the start screen behind it.
        auto *game =
            dynamic_cast<GameScreen *>(run.screens.instance(ScreenId::game(Language::English, 1)));
        run.pickPicture(game);
        run.spellAndCheck(game, game->level()->targetWord());
        run.settle();
        QVERIFY(!run.ended);
        game->window()->close();
        run.settle();
        QVERIFY(run.ended);
    }

    // Opens an English game and then a German one, and loses the German one. Choosing cmdende on
    // its game-over screen unloads the start screen, yet the program runs on while the English
    // game stays visible; closing that game ends the program.
    void gameOverEndWithAnotherScreenOpen() {
        Session run;
        run.skipIntro();
        run.click(ScreenId::Start, QStringLiteral("cmdEnglisch"));
        run.click(ScreenId::Start, QStringLiteral("cmdDeutsch"));
        auto *german =
            dynamic_cast<GameScreen *>(run.screens.instance(ScreenId::game(Language::German, 1)));
        run.pickPicture(german);
        for (int i = 0; i < 5; ++i)
            run.spellAndCheck(german, QString());
        run.click(ScreenId::gameOver(Language::German), QStringLiteral("cmdende"));
        run.settle();
        QVERIFY(!run.screens.isLoaded(ScreenId::Start));
        QVERIFY(!run.ended);
        QVERIFY(run.screens.isVisible(ScreenId::game(Language::English, 1)));
        run.screens.instance(ScreenId::game(Language::English, 1))->window()->close();
        run.settle();
        QVERIFY(run.ended);
    }
};

QTEST_MAIN(TestFullRun)
#include "test_fullrun.moc"
