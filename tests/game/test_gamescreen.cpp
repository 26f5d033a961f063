/*
 * Tests the word-spelling game screen through a TestApp. Each test writes a level folder of
 * pictures with picturetree, opens a German or English level screen, and then plays it by mouse,
 * finger, keys or direct timer ticks. Results are read back from named controls and from the
 * screen's Level state. init builds a fresh TestApp for every test and registers the game screens
 * plus HandOverStub screens in place of level-complete and game-over. open() stretches every timer
 * of the window to an hour, so only tick() moves the falling tiles and the clock. Random draws,
 * clock time, dialogs, speech and results come from TestApp members that the tests script or
 * inspect.
 */
#include "picturetree.h"
#include "testapp.h"

#include "app/imagebox.h"
#include "app/look.h"
#include "app/twips.h"
#include "classroom/classoverview.h"
#include "game/boardlayout.h"
#include "game/clockface.h"
#include "game/gamescreen.h"
#include "game/gamescreens.h"
#include "library/drawnletter.h"
#include "library/picturepreview.h"

#include <QLabel>
#include <QPainter>
#include <QPointingDevice>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {
// German level 1 folder, relative to the TestApp root; writeLevel and the path checks in the tests
// all build on it.
const QString level1 = QStringLiteral("Pics/BilderD/Level1");
// The text the dialogs receive for a wrong answer on a German screen; tests compare the recorded
// dialog texts against it exactly.
const QString wrongText = QStringLiteral("Diese Antwort ist leider Falsch");

// Stands in for the level-complete and game-over screens: records what it
// is handed and what it finds when it loads.
class HandOverStub : public Screen {
public:
    // Each stub keeps the ScreenId it was registered under, so one class serves all four
    // registered screens.
    HandOverStub(Screens &screens, ScreenId id)
        : Screen(screens, id) {}

    // Set in onLoad; tells whether the German level 1 game was still loaded at the moment this
    // screen loaded.
    bool gameLoadedAtLoad = false;
    // Empty unless the screen was handed a LevelResult when it loaded.
    std::optional<LevelResult> result;

protected:
    // Any client size would do; the stub only has to be a showable screen.
    void build(ScreenWindow &window) override { window.setClientTwips(3000, 2000); }
    void onLoad() override {
        // Always looks up German level 1, whichever of the four ids this stub has, so the flag is
        // meaningful for the German screens the tests check.
        Screen *game = screens().instance(ScreenId::game(Language::German, 1));
        gameLoadedAtLoad = game && game->isLoaded();
        // A copy is kept because the handed object is only read here, during load.
        if (const LevelResult *r = handed<LevelResult>())
            result = *r;
    }
};

// Collects the regions a widget is asked to paint.
class PaintRecorder : public QObject {
public:
    // The region is not owned: the caller's QRegion must outlive the filter, as the local pair in
    // clockTickRepaintsTheLastDigit does.
    explicit PaintRecorder(QRegion *painted)
        : m_painted(painted) {}
    bool eventFilter(QObject *, QEvent *event) override {
        // Regions add up, so several paint events between checks give their union.
        if (event->type() == QEvent::Paint)
            *m_painted += static_cast<QPaintEvent *>(event)->region();
        // Returning false lets the widget still paint; the filter only watches.
        return false;
    }

private:
    QRegion *m_painted;
};

// Words of a level folder with a word of every length the tests deal.
QStringList levelWords() {
    // Six fixed words chosen by the tests: two with a repeated or look-alike letter, a 4-letter
    // and 7-letter word and one of 13 letters, the most tiles the board has.
    QStringList words = {QStringLiteral("Ball"),    QStringLiteral("Hund"),
                         QStringLiteral("Elefant"), QStringLiteral("Abcdefghijklm"),
                         QStringLiteral("Igel"),    QStringLiteral("Otto")};
    // Six fixed words plus 19 generated ones make 25, the number of picture slots, so such a level
    // shows every word.
    for (const QString &w : picturetree::words(19))
        words << w;
    return words;
}
} // namespace

// Test cases for GameScreen. The private helpers find controls by their names and play moves, and
// every test slot runs between init and cleanup on a new TestApp.
class TestGameScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<TestApp> app;

    // Returns null when the screen is not instantiated or is not a GameScreen, as after the game
    // has been unloaded.
    GameScreen *game(ScreenId id = ScreenId::game(Language::German, 1)) {
        return dynamic_cast<GameScreen *>(app->screens.instance(id));
    }
    // Always looks in the German level 1 screen, so helpers built on it suit only tests on that
    // screen; tests on other screens call g->control themselves.
    template <class T = QWidget> T *control(const QString &name) {
        return game()->control<T>(name);
    }
    // With an index the name comes from twips::arrayName, the form the tests also write out by
    // hand, as in "img(23)"; without one the name is used as given.
    ImageBox *box(const char *name, int index = -1) {
        const QString n = QString::fromUtf8(name);
        return control<ImageBox>(index >= 0 ? twips::arrayName(n, index) : n);
    }
    // The five heads stand for lives: Image1 to Image5, with head 5 hidden first on a wrong
    // answer.
    ImageBox *head(int i) { return control<ImageBox>(QStringLiteral("Image%1").arg(i)); }
    ImageBox *tile(int k) { return box("imgbuchstabe", k); }
    ImageBox *answer(int k) { return box("imglösung", k); }
    QLabel *label(const char *name) { return control<QLabel>(QString::fromLatin1(name)); }
    ClockFace *clock() { return control<ClockFace>(QStringLiteral("lblZeit")); }
    QPushButton *button(const char *name) { return control<QPushButton>(QString::fromUtf8(name)); }
    HandOverStub *stub(ScreenId id) {
        return dynamic_cast<HandOverStub *>(app->screens.instance(id));
    }

    // Returns false and changes nothing when the screens refuse to show the level, as for an
    // unplayable folder.
    bool open(ScreenId id = ScreenId::game(Language::German, 1)) {
        if (!app->screens.show(id))
            return false;
        // The tests drive the ticks themselves.
        for (QTimer *t : game(id)->window()->findChildren<QTimer *>())
            t->setInterval(3600 * 1000);
        // One hour (3600 × 1000 ms) keeps the timers running but never firing during a test, so
        // tick() decides each step.
        return true;
    }
    QStringList slotWords() {
        QStringList words;
        // Level order, so index k of the result is the word in slot k.
        for (int k = 0; k < Level::slotCount; ++k)
            words << game()->level()->word(k);
        return words;
    }
    void clickBox(ImageBox *b) { QTest::mouseClick(b, Qt::LeftButton); }
    void clickTile(int k) { clickBox(tile(k)); }
    // QVERIFY here only leaves this helper, not the calling test; a missing timer still fails the
    // test.
    void tick(const char *timer) {
        QTimer *t = control<QTimer>(QString::fromLatin1(timer));
        QVERIFY(t);
        // Emits the timer's signal on this thread, so the screen handles the tick before this call
        // returns.
        QMetaObject::invokeMethod(t, "timeout");
    }
    // Returns the list size, 25 for a full level, when the word is on no slot; callers check for <
    // 25.
    int slotOf(const QString &word) {
        const auto &words = slotWords();
        return int(std::find(words.begin(), words.end(), word) - words.begin());
    }
    void pick(const QString &word) {
        const int slot = slotOf(word);
        // A word on no slot would give index 25 and click a box that does not exist.
        QVERIFY2(slot < 25, qPrintable(word));
        clickBox(box("img", slot));
    }
    int visibleTiles() {
        int n = 0;
        // 13 is the number of tile boxes, one per letter of the longest word.
        for (int k = 0; k < 13; ++k)
            n += !tile(k)->isHidden();
        return n;
    }
    // Clicks, for each letter in turn, the first visible tile carrying it.
    void spell(const QString &word) {
        for (const QChar c : word) {
            int k = 0;
            // Hidden tiles are skipped: a placed tile is hidden, so a repeated letter moves on to
            // the next tile carrying it.
            while (k < 13 && (tile(k)->isHidden() || game()->level()->tileLetter(k) != QString(c)))
                ++k;
            // Fails when no visible tile carries the letter, e.g. spelling a letter twice that the
            // word holds once.
            QVERIFY2(k < 13, qPrintable(word));
            clickTile(k);
        }
    }
    void solve(const QString &word) {
        pick(word);
        spell(word);
        // Checks the answer at once; a wrong word opens the recording dialog.
        button("cmdPrüfen")->click();
    }
    void writeLevel(const QStringList &words) {
        // Writes one picture per word into the level 1 folder under the app root.
        picturetree::makeFolder(app->root(), level1, words);
    }
    // A finger on the game's window: down at `at` in `target`, and up again
    // after `meanwhile` has run, `moved` away.
    void touch(QWidget *target, QPoint at, const std::function<void()> &meanwhile = {},
               QPoint moved = QPoint()) {
        // Created once and kept for the whole run, so every touch in every test comes from the
        // same device.
        static QPointingDevice *finger = QTest::createTouchDevice();
        QWidget *w = game()->window();
        // Touch events go to the window, so the point inside the target is mapped into window
        // coordinates first.
        const QPoint down = target->mapTo(w, at);
        QTest::touchEvent(w, finger).press(0, down);
        if (meanwhile)
            meanwhile();
        // A null offset sends no move, so an untouched release lands exactly where the press was.
        if (!moved.isNull())
            QTest::touchEvent(w, finger).move(0, down + moved);
        // The release is at the moved point, so a drag ends off the spot it began.
        QTest::touchEvent(w, finger).release(0, down + moved);
    }
    // A tap at the centre with no move and nothing in between.
    void tap(QWidget *target) { touch(target, target->rect().center()); }

private Q_SLOTS:
    void init() {
        // A new app per test slot, so screens, files and recorded calls never leak between tests.
        app = std::make_unique<TestApp>();
        registerGameScreens(app->screens);
        // Both languages get stubs so level-complete and game-over can be shown without the real
        // screens.
        for (const ScreenId id :
             {ScreenId::levelComplete(Language::German, 1),
              ScreenId::levelComplete(Language::English, 1), ScreenId::gameOver(Language::German),
              ScreenId::gameOver(Language::English)}) {
            app->screens.registerScreen(
                id, [id](Screens &s) { return std::make_unique<HandOverStub>(s, id); });
        }
        // Letter pictures for the tiles; tests that need a broken or extra letter overwrite or add
        // files after this.
        picturetree::makeLetters(app->root());
        // One readable background, so imgbg has a picture unless a test removes or spoils this
        // folder.
        picturetree::makeFolder(app->root(), QStringLiteral("Pics/Hintergrundbilder"),
                                {QStringLiteral("Wiese")});
    }
    void cleanup() {
        // The app is dropped before settle so its windows are deleted and pending events are
        // drained before the next test.
        app.reset();
        TestApp::settle();
    }

    // Rows of screen index, picture folder, expected check-button caption and the twips left edges
    // of img(23) and Imgbig, which differ by language and level.
    void loadPreparesTheLevel_data() {
        QTest::addColumn<int>("screen");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("check");
        QTest::addColumn<int>("img23Left");
        QTest::addColumn<int>("bigLeft");
        // ScreenId is carried as its int index, since that is the column type; the test rebuilds
        // it with ScreenId::at.
        QTest::newRow("frmGame") << ScreenId(ScreenId::game(Language::German, 1)).index()
                                 << "Pics/BilderD/Level1" << QStringLiteral("Prüfen") << 5520
                                 << 6600;
        QTest::newRow("frmGameD3")
            << ScreenId(ScreenId::game(Language::German, 3)).index() << "Pics/BilderD/Level3"
            << QStringLiteral("Prüfen") << 7080 << 6720;
        QTest::newRow("frmGameE2")
            << ScreenId(ScreenId::game(Language::English, 2)).index() << "Pics/BilderE/Level2"
            << QStringLiteral("Examine ") << 5520 << 6720;
    }
    void loadPreparesTheLevel() {
        QFETCH(int, screen);
        QFETCH(QString, folder);
        QFETCH(QString, check);
        QFETCH(int, img23Left);
        QFETCH(int, bigLeft);
        const ScreenId id = ScreenId::at(screen);
        // Thirty words, more than the 25 slots, so the screen must choose among them.
        picturetree::makeFolder(app->root(), folder, picturetree::words(30));
        QVERIFY(open(id));
        GameScreen *g = game(id);
        QCOMPARE(g->window()->windowTitle(), QStringLiteral("Tintenfunkel"));
        // 788 x 600 laid out, grown to hold the lowest controls whole.
        QCOMPARE(g->window()->client()->size(), QSize(788, 617));
        // One randomize per level opening.
        QCOMPARE(app->random.randomizeCount, 1);
        QCOMPARE(g->level()->wrongAnswers(), 0);

        const auto find = [&](const QString &name) { return g->control<QWidget>(name); };
        for (int k = 0; k < 13; ++k) {
            auto *t = find(twips::arrayName(QStringLiteral("imgbuchstabe"), k));
            // Each of the 13 tiles is 735 twips square and parked one tile height above the board,
            // side by side at 735 × k.
            QCOMPARE(twips::rect(t), QRect(735 * k, -735, 735, 735));
            QVERIFY(t->isHidden());
        }
        QCOMPARE(twips::left(find(QStringLiteral("img(23)"))), img23Left);
        QCOMPARE(twips::left(find(QStringLiteral("Imgbig"))), bigLeft);
        QCOMPARE(g->control<QPushButton>(QStringLiteral("cmdPrüfen"))->text(), check);

        QSet<QString> words;
        // Every slot shows a picture and is visible before any move.
        for (int k = 0; k < 25; ++k) {
            auto *slot = g->control<ImageBox>(twips::arrayName(QStringLiteral("img"), k));
            QVERIFY(slot->picture());
            QVERIFY(!slot->isHidden());
            words.insert(g->level()->word(k));
        }
        // 25 distinct words means no file was dealt twice.
        QCOMPARE(words.size(), 25);
        // A saved picture carries a preview as large as this: no place may
        // show a picture larger.
        for (const char *name : {"Imgbig", "img(0)"})
            QCOMPARE(find(QLatin1String(name))->size().boundedTo(picturepreview::wordPictureShown),
                     find(QLatin1String(name))->size());
        const QStringList all = picturetree::words(30);
        // Every word shown comes from the folder written above.
        QVERIFY(QSet<QString>(all.begin(), all.end()).contains(words));

        // Back to front: background, picture slots, large picture, letter tiles.
        const QObjectList order = g->window()->client()->children();
        const auto at = [&](const char *name) {
            return order.indexOf(find(QString::fromUtf8(name)));
        };
        QVERIFY(at("imgbg") < at("img(0)"));
        QVERIFY(at("img(24)") < at("Imgbig"));
        QVERIFY(at("Imgbig") < at("imgbuchstabe(0)"));
        // The check button also lies below the tiles, so falling tiles pass over it.
        QVERIFY(at("cmdPrüfen") < at("imgbuchstabe(0)"));

        auto *bg = g->control<ImageBox>(QStringLiteral("imgbg"));
        // The background is loaded but shown only while a picture is being played.
        QVERIFY(bg->isHidden());
        QVERIFY(bg->picture());
        // Before the first tick the clock shows two-digit hours; a tick changes this to the
        // one-digit form checked in clockShowsTheLevelTime.
        QCOMPARE(g->control<ClockFace>(QStringLiteral("lblZeit"))->text(), "00:00:00");
        QCOMPARE(g->control<QLabel>(QStringLiteral("lblLeben"))->text(), "5");
        // The time runs from load; the fall timer starts only once a picture is chosen.
        QVERIFY(g->control<QTimer>(QStringLiteral("tmrZeit"))->isActive());
        QVERIFY(!g->control<QTimer>(QStringLiteral("tmrfliegen"))->isActive());
    }

    void drawsRepeatOnACollision() {
        writeLevel(picturetree::words(30));
        const QStringList files = app->library.listFiles(level1);
        QCOMPARE(files.size(), 30);
        // Slot 0 takes file 3; slot 1 draws 3 twice before it gets 7; the
        // rest come from the fallback draws.
        const auto at = [](int i) { return (i + 0.5) / 30; };
        app->random.script({at(3), at(3), at(3), at(7)});
        QVERIFY(open());
        // chopped(4) takes the word from the file name as the screen does, dropping ".jpg".
        QCOMPARE(slotWords()[0], files[3].chopped(4));
        QCOMPARE(slotWords()[1], files[7].chopped(4));
    }

    void folderOfExactly25ShowsThemAll() {
        // Exactly 25 files, so every file must be shown and none twice.
        writeLevel(levelWords());
        QVERIFY(open());
        QStringList shown = slotWords();
        shown.sort();
        QStringList all = levelWords();
        all.sort();
        QCOMPARE(shown, all);
    }

    void wordIsTheNameWithoutFourCharacters() {
        // 23 words plus Apfel.jpg and Birne.jpeg below make 25, so both extra files are on the
        // board.
        QStringList words = picturetree::words(23);
        writeLevel(words);
        picturetree::writeImage(app->root() + "/" + level1 + "/Apfel.jpg");
        // Dropping four characters from "Birne.jpeg" leaves "Birne.", with the dot, as checked
        // below.
        picturetree::writeImage(app->root() + "/" + level1 + "/Birne.jpeg");
        // The dot of "Birne." needs a letter picture like every other character.
        picturetree::writeImage(app->root() + "/Pics/Buchstaben/..gif", QSize(64, 64), "PNG");
        QVERIFY(open());
        QVERIFY(slotOf(QStringLiteral("Apfel")) < 25);
        QVERIFY(slotOf(QStringLiteral("Birne.")) < 25);
    }

    void dealing_data() {
        // A word with a repeated letter and a capital, the longest word of 13 letters, and one of
        // 7.
        QTest::addColumn<QString>("word");
        QTest::newRow("repeated letter, capital") << QStringLiteral("Ball");
        QTest::newRow("13 letters") << QStringLiteral("Abcdefghijklm");
        QTest::newRow("7 letters") << QStringLiteral("Elefant");
    }
    void dealing() {
        QFETCH(QString, word);
        writeLevel(levelWords());
        QVERIFY(open());
        const int n = word.size();
        // Character k goes to tile perm(k); script a reversal, with one repeat.
        QList<double> draws = {(n - 1 + 0.5) / n};
        for (int k = 0; k < n; ++k)
            draws << (n - 1 - k + 0.5) / n;
        app->random.script(draws);
        pick(word);
        QCOMPARE(game()->level()->targetWord(), word);
        QCOMPARE(game()->level()->letterCount(), n);
        QCOMPARE(visibleTiles(), n);
        QSet<const QImage *> pictures;
        for (int k = 0; k < n; ++k) {
            // So tile k shows the character from the far end: for "Ball" the tiles read l, l, a,
            // B.
            QCOMPARE(game()->level()->tileLetter(k), QString(word[n - 1 - k]));
            QVERIFY(tile(k)->picture());
            pictures.insert(tile(k)->picture().get());
        }
        // Tiles with the same letter still own separate images, so a picture identifies one tile,
        // as placingAndTakingBackLetters relies on.
        QCOMPARE(pictures.size(), n); // a picture object of its own per tile
        QVERIFY(!box("Imgbig")->isHidden());
        QCOMPARE(box("Imgbig")->picture(), box("img", slotOf(word))->picture());
        QVERIFY(!box("imgbg")->isHidden());
        // During a turn the background shrinks to the small board's frame, behind the slots moved
        // to boardlayout's small positions.
        QCOMPARE(twips::rect(box("imgbg")), QRect(840, 840, 2295, 2380));
        for (int k = 0; k < 25; ++k) {
            QCOMPARE(twips::rect(box("img", k)), boardlayout::slot(boardlayout::Board::Small, k));
            // The slots are disabled, so no other picture can be chosen until this turn ends.
            QVERIFY(!box("img", k)->isEnabled());
        }
        QVERIFY(!button("cmdPrüfen")->isHidden());
        QVERIFY(!button("cmdzurück")->isHidden());
        QVERIFY(!control(QStringLiteral("Line3"))->isHidden());
        // The tiles start falling as soon as the picture is chosen.
        QVERIFY(control<QTimer>(QStringLiteral("tmrfliegen"))->isActive());
    }

    void shorterWordLeavesOnlyItsTiles() {
        writeLevel(levelWords());
        QVERIFY(open());
        pick(QStringLiteral("Elefant"));
        // Giving up between the two picks clears the seven-letter deal.
        button("cmdzurück")->click();
        pick(QStringLiteral("Hund"));
        for (int k = 0; k < 13; ++k)
            QCOMPARE(tile(k)->isHidden(), k >= 4);
    }

    void emptyWordIsSolvedByAnEmptyRow() {
        // 24 words plus the file "leer" make 25.
        QStringList words = picturetree::words(24);
        writeLevel(words);
        // Four characters and nothing left: the word is empty.
        picturetree::writeImage(app->root() + "/" + level1 + "/leer", QSize(40, 40), "JPG");
        QVERIFY(open());
        // slotOf of an empty string finds the slot whose word is empty.
        pick(QString());
        QCOMPARE(visibleTiles(), 0);
        QVERIFY(!box("Imgbig")->isHidden());
        button("cmdPrüfen")->click();
        // An empty answer row is right for an empty word, so its slot goes and no wrong-answer
        // dialog opens.
        QVERIFY(box("img", slotOf(QString()))->isHidden());
        QVERIFY(app->dialogs.calls.isEmpty());
    }

    void lettersFallTogetherAndRest() {
        writeLevel(levelWords());
        QVERIFY(open());
        pick(QStringLiteral("Hund"));
        for (int i = 0; i < 100; ++i)
            tick("tmrfliegen");
        // A give-up and a new pick in mid-fall continue from the height reached.
        button("cmdzurück")->click();
        // Tick 101, taken between the give-up and the next pick.
        tick("tmrfliegen");
        pick(QStringLiteral("Elefant"));
        // After 101 ticks: −735 + 101 × 20 = 1285 twips, so the new deal starts at the height
        // already reached rather than from the top.
        QCOMPARE(twips::top(tile(6)), -735 + 101 * 20);
        for (int i = 101; i < 261; ++i)
            tick("tmrfliegen");
        for (int k = 0; k < 13; ++k)
            QCOMPARE(twips::top(tile(k)), 4485); // hidden tiles fall too
        tick("tmrfliegen");
        // One more step of 20 takes the row to 4505.
        QCOMPARE(twips::top(tile(12)), 4505);
        tick("tmrfliegen");
        // After a further tick the tiles stay at 4505: they rest there.
        for (int k = 0; k < 13; ++k) {
            QCOMPARE(twips::rect(tile(k)), QRect(735 * k, 4505, 735, 735));
        }
        // At 15 twips to a pixel, tile 3 at 2205, 4505 twips and 735 wide becomes (147, 300) with
        // side 49; 4505/15 ≈ 300.3 rounds down.
        QCOMPARE(tile(3)->geometry(), QRect(147, 300, 49, 49));
    }

    // Everything a child does on the board works with a finger: choosing a
    // picture, placing tiles (one of them as it falls) and checking.
    void touchPlaysAPicture() {
        writeLevel(levelWords());
        QVERIFY(open());
        // A tap on the slot chooses the picture just as a click would.
        tap(box("img", slotOf(QStringLiteral("Hund"))));
        QVERIFY(game()->level()->inTurn());
        // 150 ticks bring the tiles to −735 + 150 × 20 = 2265 twips, still above where they rest
        // at 4505.
        for (int i = 0; i < 150; ++i)
            tick("tmrfliegen");
        const QString word = QStringLiteral("Hund");
        for (int i = 0; i < word.size(); ++i) {
            const int k = game()->level()->restingTileShowing(word[i]);
            // Every letter of Hund must be on a tile that can be touched.
            QVERIFY(k >= 0);
            // The first tile falls on under the finger while it is down.
            touch(tile(k), tile(k)->rect().center(), [&] {
                // Only the first letter gets ticks under the finger: 30 ticks move its tile a
                // further 600 twips while the finger is down, and the touch still counts.
                for (int t = 0; t < (i == 0 ? 30 : 0); ++t)
                    tick("tmrfliegen");
            });
            // Letter i of the answer row now holds tile k.
            QCOMPARE(game()->level()->answerTile(i), k);
        }
        tap(button("cmdPrüfen"));
        QVERIFY(app->dialogs.calls.isEmpty());
        // The solved slot is no longer open.
        QVERIFY(!game()->level()->isOpen(slotOf(word)));
    }

    // A finger that slides off a tile leaves it where it was; one that
    // slides off a picture chooses nothing.
    void dragPlacesNothing() {
        writeLevel(levelWords());
        QVERIFY(open());
        ImageBox *slot = box("img", slotOf(QStringLiteral("Hund")));
        // A slide of 80 pixels downwards before release.
        touch(slot, slot->rect().center(), {}, QPoint(0, 80));
        // No picture was chosen, so no turn began.
        QVERIFY(!game()->level()->inTurn());
        pick(QStringLiteral("Hund"));
        // 262 ticks are enough for the tiles to reach 4505 and rest, so the tile no longer moves
        // between the reads below.
        for (int i = 0; i < 262; ++i)
            tick("tmrfliegen");
        const QRect before = twips::rect(tile(0));
        // A slide of 60 by 90 pixels leaves the tile visible and where it was.
        touch(tile(0), tile(0)->rect().center(), {}, QPoint(60, 90));
        QVERIFY(!tile(0)->isHidden());
        QCOMPARE(twips::rect(tile(0)), before);
        QCOMPARE(game()->level()->answerText(), QString());
        // A slight wobble of the finger is still a tap.
        touch(tile(0), tile(0)->rect().center(), {}, QPoint(3, 4));
        // The tap placed the tile, which hides it.
        QVERIFY(tile(0)->isHidden());
    }

    // A picture of another shape than its square is shown whole, in the
    // middle, with the board's colour around it; the large picture is
    // decoded at the size it is shown.
    void nonSquarePictureIsShownWhole() {
        writeLevel(levelWords());
        const QColor blue(20, 40, 220);
        // Two blue pictures: one twice as wide as high for Hund, one twice as high as wide for
        // Igel, given .jpg names while holding PNG data.
        QVERIFY(picturetree::writeImage(app->root() + "/" + level1 + "/Hund.jpg", QSize(60, 30),
                                        "PNG", blue));
        QVERIFY(picturetree::writeImage(app->root() + "/" + level1 + "/Igel.jpg", QSize(150, 300),
                                        "PNG", blue));
        QVERIFY(open());
        ImageBox *wide = box("img", slotOf(QStringLiteral("Hund")));
        // In the 105-pixel square slot a 60 × 30 picture scales to 105 × 52.5, drawn 52 high, its
        // top at (105 − 52)/2 ≈ 26.
        QCOMPARE(wide->pictureRect(), QRectF(0, 26, 105, 52));
        const QImage shown = wide->grab().toImage();
        // Rows 8 and 97 lie above and below the picture, row 52 inside it.
        QCOMPARE(shown.pixelColor(52, 8), look::gameTurquoise());
        QCOMPARE(shown.pixelColor(52, 52), blue);
        QCOMPARE(shown.pixelColor(52, 97), look::gameTurquoise());
        // A square picture fills its slot.
        QCOMPARE(box("img", slotOf(QStringLiteral("Ball")))->pictureRect(), QRectF(0, 0, 105, 105));

        pick(QStringLiteral("Igel"));
        ImageBox *big = box("Imgbig");
        // The 150 × 300 picture fills the large box's 265 pixels of height, which makes it 132
        // wide; the x offset of 74 centres it.
        QCOMPARE(big->pictureRect(), QRectF(74, 0, 132, 265));
        // The image held is 132 × 265 rather than 150 × 300, as it is shown.
        QCOMPARE(big->picture()->size(), QSize(132, 265));
        // Pixel column 20 lies left of the picture, in the board's colour.
        QCOMPARE(big->grab().toImage().pixelColor(20, 130), look::gameTurquoise());
    }

    void placingAndTakingBackLetters() {
        writeLevel(levelWords());
        QVERIFY(open());
        pick(QStringLiteral("Hund"));
        spell(QStringLiteral("Hund"));
        // All four tiles are placed, so none shows on the board.
        QCOMPARE(visibleTiles(), 0);
        // The image of the u in answer place 1; tile pictures are distinct objects, so it tells
        // which tile was used.
        const Picture u = answer(1)->picture();
        // Taking "u" back shows the very tile it came from, where it is.
        clickBox(answer(1));
        QVERIFY(answer(1)->isHidden());
        // −1 means no tile is placed at that answer position.
        QCOMPARE(game()->level()->answerTile(1), -1);
        QCOMPARE(visibleTiles(), 1);
        for (int k = 0; k < 4; ++k)
            QCOMPARE(tile(k)->isHidden(), tile(k)->picture() != u);
        // The gap is filled before any place to its right.
        spell(QStringLiteral("u"));
        QCOMPARE(game()->level()->tileLetter(game()->level()->answerTile(1)), "u");
        // The same tile, not just the same letter, goes back into place 1.
        QCOMPARE(answer(1)->picture(), u);
        // H, gap, n, d reads as "Hnd".
        clickBox(answer(1));
        // Taking back the u again leaves a gap, which the answer text skips.
        QCOMPARE(game()->level()->answerText(), "Hnd");
        button("cmdPrüfen")->click();
        // The gap makes the answer wrong, with a single wrong-answer message.
        QCOMPARE(app->dialogs.texts(), QStringList{wrongText});
    }

    void repeatedLettersCountInEitherOrder() {
        writeLevel(levelWords());
        QVERIFY(open());
        pick(QStringLiteral("Ball"));
        QList<int> ls;
        for (int k = 0; k < 4; ++k) {
            // Ball has two l tiles; their indices are collected to place them in reverse order.
            if (game()->level()->tileLetter(k) == "l")
                ls << k;
        }
        QCOMPARE(ls.size(), 2);
        spell(QStringLiteral("Ba"));
        // The second l tile goes into the answer first.
        clickTile(ls[1]);
        clickTile(ls[0]);
        button("cmdPrüfen")->click();
        // Either order of the two l tiles is right.
        QVERIFY(app->dialogs.calls.isEmpty());
        QVERIFY(box("img", slotOf(QStringLiteral("Ball")))->isHidden());
    }

    void incompleteAnswersAreWrong_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("typed");
        // A word with its last letter missing, and a check with no letter placed at all.
        QTest::newRow("incomplete") << QStringLiteral("Hund") << QStringLiteral("Hun");
        QTest::newRow("nothing") << QStringLiteral("Hund") << QString();
    }
    void incompleteAnswersAreWrong() {
        QFETCH(QString, word);
        QFETCH(QString, typed);
        writeLevel(levelWords());
        QVERIFY(open());
        pick(word);
        spell(typed);
        // The answer text holds just what was placed, and is empty when nothing was.
        QCOMPARE(game()->level()->answerText(), typed);
        button("cmdPrüfen")->click();
        QCOMPARE(app->dialogs.texts(), QStringList{wrongText});
    }

    // The tiles of "O" and "o" look alike: the child may click them in
    // either order and is right.
    void lookAlikeTilesInEitherOrderAreRight() {
        writeLevel(levelWords());
        QVERIFY(open());
        pick(QStringLiteral("Otto"));
        // spell matches the letter exactly, so "ottO" clicks the o tile first and the O tile last,
        // putting them in each other's places.
        spell(QStringLiteral("ottO"));
        button("cmdPrüfen")->click();
        QVERIFY(app->dialogs.calls.isEmpty());
        QVERIFY(box("img", slotOf(QStringLiteral("Otto")))->isHidden());
        // A right answer costs no life.
        QCOMPARE(label("lblLeben")->text(), "5");
    }

    void correctAnswerRestoresTheLargeBoard() {
        writeLevel(levelWords());
        QVERIFY(open());
        // The 7-letter word runs a full pick, spell and check.
        solve(QStringLiteral("Elefant"));
        const int solved = slotOf(QStringLiteral("Elefant"));
        QVERIFY(app->dialogs.calls.isEmpty());
        for (int k = 0; k < 25; ++k) {
            // After a right answer every slot goes back to boardlayout's large position and can be
            // clicked again.
            QCOMPARE(twips::rect(box("img", k)), boardlayout::slot(boardlayout::Board::Large, k));
            QCOMPARE(box("img", k)->isHidden(), k == solved);
            QVERIFY(box("img", k)->isEnabled());
        }
        QVERIFY(!box("imgbg")->isHidden());
        // The background takes the large frame again.
        QCOMPARE(twips::rect(box("imgbg")), QRect(840, 480, 7875, 7815));
        QVERIFY(box("Imgbig")->isHidden());
        QVERIFY(button("cmdPrüfen")->isHidden());
        QVERIFY(button("cmdzurück")->isHidden());
        QVERIFY(control(QStringLiteral("Line1"))->isHidden());
        QCOMPARE(visibleTiles(), 0);
        for (int k = 0; k < 13; ++k)
            QVERIFY(answer(k)->isHidden());
        // Head 5 still shows: no life was lost.
        QVERIFY(!head(5)->isHidden());
    }

    void giveUpKeepsNoOldLetters() {
        writeLevel(levelWords());
        QVERIFY(open());
        pick(QStringLiteral("Elefant"));
        // Three letters placed before the give-up.
        spell(QStringLiteral("Ele"));
        button("cmdzurück")->click();
        // Giving up ends the turn: large picture and check button are hidden, and the slot can be
        // picked again.
        QVERIFY(box("Imgbig")->isHidden());
        QVERIFY(button("cmdPrüfen")->isHidden());
        QVERIFY(!box("img", slotOf(QStringLiteral("Elefant")))->isHidden());
        QCOMPARE(visibleTiles(), 0);
        // A give-up costs no life.
        QCOMPARE(label("lblLeben")->text(), "5");
        // Igel is right: the letters of Elefant placed before do not count.
        solve(QStringLiteral("Igel"));
        QVERIFY(app->dialogs.calls.isEmpty());
        QVERIFY(box("img", slotOf(QStringLiteral("Igel")))->isHidden());
    }

    void fiveWrongAnswersEndTheGame() {
        writeLevel(levelWords());
        QVERIFY(open());
        pick(QStringLiteral("Hund"));
        int ticks = 0;
        bool headShownWhileOpen = true;
        int wrong = 0;
        // Runs while each wrong-answer dialog is open.
        app->dialogs.whileOpen = [&] {
            // The message comes before the head goes; the timers run meanwhile.
            headShownWhileOpen = headShownWhileOpen && !head(5 - wrong)->isHidden();
            tick("tmrfliegen");
            tick("tmrZeit");
            ++ticks;
        };
        for (wrong = 0; wrong < 5; ++wrong) {
            // "Hnu" is three wrong letters for Hund, each placed from a tile.
            spell(QStringLiteral("Hnu"));
            button("cmdPrüfen")->click();
            QCOMPARE(app->dialogs.calls.size(), wrong + 1);
            QCOMPARE(app->dialogs.calls.last().text, wrongText);
            QCOMPARE(app->dialogs.calls.last().title, QStringLiteral("Tintenfunkel"));
            QCOMPARE(app->dialogs.calls.last().icon, Dialogs::Icon::None);
            // The fifth wrong answer ends the game, so the state checks below do not apply to it.
            if (wrong == 4)
                break;
            QCOMPARE(game()->level()->wrongAnswers(), wrong + 1);
            // Lives fall from 5 by one per wrong answer: after the first, wrong = 0, the label
            // shows 4.
            QCOMPARE(label("lblLeben")->text(), QString::number(4 - wrong));
            for (int i = 1; i <= 5; ++i)
                QCOMPARE(head(i)->isHidden(), i >= 5 - wrong);
            // The turn goes on with the same letters on their tiles.
            QCOMPARE(visibleTiles(), 4);
            QVERIFY(answer(0)->isHidden());
            QVERIFY(!box("Imgbig")->isHidden());
            QVERIFY(!button("cmdPrüfen")->isHidden());
            QVERIFY(!control(QStringLiteral("Line4"))->isHidden());
        }
        QVERIFY(headShownWhileOpen);
        // One run of the whileOpen callback per message, five in all.
        QCOMPARE(ticks, 5);
        QVERIFY(!app->screens.isLoaded(ScreenId::game(Language::German, 1)));
        QVERIFY(app->screens.isVisible(ScreenId::gameOver(Language::German)));
        // The game is unloaded before game-over loads; for level-complete it is still loaded then,
        // see lastPictureHandsOverToTheLevelCompleteScreen.
        QVERIFY(!stub(ScreenId::gameOver(Language::German))->gameLoadedAtLoad);

        // A new start is a fresh level: full lives, tiles parked, new seed.
        TestApp::settle();
        QVERIFY(open());
        // The reopen randomizes once more, making two in this app.
        QCOMPARE(app->random.randomizeCount, 2);
        QCOMPARE(game()->level()->wrongAnswers(), 0);
        QCOMPARE(label("lblLeben")->text(), "5");
        QVERIFY(!head(5)->isHidden());
        // The tiles are back in their parking row above the board.
        QCOMPARE(twips::top(tile(0)), -735);
    }

    void englishGameOverScreen() {
        picturetree::makeFolder(app->root(), QStringLiteral("Pics/BilderE/Level1"), levelWords());
        QVERIFY(open(ScreenId::game(Language::English, 1)));
        GameScreen *g = game(ScreenId::game(Language::English, 1));
        // Goes through the English screen directly, since the helpers look only at German level 1.
        QTest::mouseClick(g->control<ImageBox>(QStringLiteral("img(0)")), Qt::LeftButton);
        auto *check = g->control<QPushButton>(QStringLiteral("cmdPrüfen"));
        for (int i = 0; i < 5; ++i)
            check->click(); // an empty row is wrong for every word here
        // The English screen shows its own wrong-answer text.
        QCOMPARE(app->dialogs.calls.last().text, QStringLiteral("This answer is not correct"));
        QVERIFY(!app->screens.isLoaded(ScreenId::game(Language::English, 1)));
        QVERIFY(app->screens.isVisible(ScreenId::gameOver(Language::English)));
    }

    void lastPictureHandsOverToTheLevelCompleteScreen() {
        writeLevel(levelWords());
        QVERIFY(open());
        // Copied first, since solving a picture must not change what the list holds.
        const auto words = slotWords();
        for (int k = 0; k < 24; ++k)
            solve(words[k]);
        // With one picture left the level is still open.
        QVERIFY(app->screens.isLoaded(ScreenId::game(Language::German, 1)));
        app->clock.advanceSeconds(187);
        tick("tmrZeit");
        // 187 seconds are 3 minutes 7 seconds.
        QCOMPARE(clock()->text(), "0:03:07");
        const Picture background = box("imgbg")->picture();
        QVERIFY(background);
        // Time passing after the last tick does not count.
        app->clock.advanceSeconds(5);
        // QPointer becomes null if the timer is deleted with the unloaded screen, which the last
        // check allows.
        QPointer<QTimer> clock = control<QTimer>(QStringLiteral("tmrZeit"));
        solve(words[24]);
        QVERIFY(app->dialogs.calls.isEmpty());
        HandOverStub *win = stub(ScreenId::levelComplete(Language::German, 1));
        QVERIFY(win);
        // The level-complete screen loads while the game is still loaded, unlike game-over.
        QVERIFY(win->gameLoadedAtLoad);
        QVERIFY(win->result);
        // The time is the one shown at the last tick; the five seconds after it are not in the
        // result.
        QCOMPARE(win->result->time.count(), 187);
        // The same background picture object as the one the game showed.
        QCOMPARE(win->result->background, background);
        // No wrong answers were given, so no mistake pictures are handed over.
        QVERIFY(win->result->mistakes.pictures.isEmpty());
        QVERIFY(app->screens.isVisible(ScreenId::levelComplete(Language::German, 1)));
        QVERIFY(!app->screens.isLoaded(ScreenId::game(Language::German, 1)));
        QVERIFY(!clock || !clock->isActive());
    }

    void clockShowsTheLevelTime_data() {
        QTest::addColumn<int>("elapsedMs");
        QTest::addColumn<QString>("shown");
        // Elapsed milliseconds on the test clock and the text expected after one tick.
        QTest::newRow("first tick") << 0 << "0:00:00";
        QTest::newRow("just below a second") << 999 << "0:00:00";
        QTest::newRow("3:07") << 187000 << "0:03:07";
        // (2 × 3600 + 61) × 1000 + 500 ms is 7261.5 s, shown as 2:01:01 with the half second
        // dropped.
        QTest::newRow("hours") << (2 * 3600 + 61) * 1000 + 500 << "2:01:01";
    }
    void clockShowsTheLevelTime() {
        QFETCH(int, elapsedMs);
        QFETCH(QString, shown);
        writeLevel(levelWords());
        QVERIFY(open());
        QCOMPARE(clock()->text(), "00:00:00");
        // Adds to the fake clock; nothing is shown until the tick below.
        app->clock.ms += elapsedMs;
        tick("tmrZeit");
        QCOMPARE(clock()->text(), shown);
        // The accessible name follows the text, so a screen reader hears the same time.
        QCOMPARE(clock()->accessibleName(), shown);
        // Whole seconds, rounded down by integer division, e.g. 999 ms gives 0.
        QCOMPARE(game()->level()->clock().shown()->count(), elapsedMs / 1000);
    }

    // Which part of the clock's box is painted again when its text changes.
    void clockPaintsOnlyWhatChanged_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // Index of the first character that differs; for "0:00:09" to "0:00:10" it is 5, for
        // "00:00:00" to "0:00:00" it is 1.
        QTest::addColumn<int>("firstChanged"); // -1: nothing changed
        const auto row = [](const char *name, const char *before, const char *after, int first) {
            QTest::newRow(name) << QString::fromLatin1(before) << QString::fromLatin1(after)
                                << first;
        };
        row("a second", "0:00:06", "0:00:07", 6);
        row("ten seconds", "0:00:09", "0:00:10", 5);
        row("an hour", "0:59:59", "1:00:00", 0);
        row("longer", "9:59:59", "10:00:00", 0);
        // Two-digit hours giving way to one-digit hours, as after the first tick.
        row("shorter", "00:00:00", "0:00:00", 1);
        row("from nothing", "", "0:00:00", 0);
        row("the same", "0:00:06", "0:00:06", -1);
    }
    void clockPaintsOnlyWhatChanged() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(int, firstChanged);
        // A 60-point font (24 × 2.5).
        const QFont font = look::font(24 * 2.5);
        const QFontMetricsF metrics(font);
        const QRect box(40, 30, 420, 130);
        // Computed from font metrics alone, with no widget.
        const QRect area = clockface::changedArea(metrics, box, before, after);
        if (firstChanged < 0) {
            QVERIFY(area.isEmpty());
            return;
        }
        QVERIFY(box.contains(area));
        // The area always covers the box's full height; only its width is limited.
        QCOMPARE(area.top(), box.top());
        QCOMPARE(area.bottom(), box.bottom());
        // Every pixel that differs between the two texts as drawn lies inside.
        const auto drawn = [&](const QString &text) {
            // 20 pixels beyond the box on each side, so any ink drawn past the box edge is also
            // compared.
            QImage image(box.right() + 20, box.bottom() + 20, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setFont(font);
            painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, text);
            return image;
        };
        const QImage old = drawn(before), now = drawn(after);
        QRect differing;
        // Collects the bounding box of all pixels that differ.
        for (int y = 0; y < old.height(); ++y)
            for (int x = 0; x < old.width(); ++x)
                if (old.pixel(x, y) != now.pixel(x, y))
                    differing |= QRect(x, y, 1, 1);
        QVERIFY(!differing.isEmpty());
        QVERIFY2(area.contains(differing), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                          .arg(differing.x())
                                                          .arg(differing.y())
                                                          .arg(differing.width())
                                                          .arg(differing.height())));
        // The unchanged digits before the last one stay as they are.
        if (firstChanged > 1)
            QVERIFY(area.left() >
                    box.left() + metrics.horizontalAdvance(before.left(firstChanged - 1)));
        // A change of only the last second takes less than a quarter of the 420-pixel box, under
        // 105 pixels.
        if (firstChanged == 6)
            QVERIFY(area.width() < box.width() / 4);
    }

    // A new second repaints the clock's last digit, not its whole box.
    void clockTickRepaintsTheLastDigit() {
        writeLevel(levelWords());
        QVERIFY(open());
        // The first tick switches from "00:00:00" to the one-digit-hour text, which repaints much
        // more than a digit; the recorder is installed only after it.
        tick("tmrZeit");
        QCOMPARE(clock()->text(), "0:00:00");
        // Paint events arrive only once the window is shown on screen.
        QVERIFY(QTest::qWaitForWindowExposed(clock()->window()));
        QRegion painted;
        PaintRecorder recorder(&painted);
        clock()->installEventFilter(&recorder);
        app->clock.advanceSeconds(1);
        tick("tmrZeit");
        QCOMPARE(clock()->text(), "0:00:01");
        // Waits until the paint events from the text change have arrived.
        QTRY_VERIFY(!painted.isEmpty());
        QVERIFY2(painted.boundingRect().width() < clock()->width() / 3,
                 qPrintable(QString::number(painted.boundingRect().width())));
        // The repainted part reaches the right-hand part of the clock, where the seconds are.
        QVERIFY(painted.boundingRect().right() >= clock()->width() / 5);
    }

    void levelThatCannotBePlayed_data() {
        QTest::addColumn<int>("good");
        QTest::addColumn<QStringList>("bad");
        QTest::addColumn<QString>("message");
        // Rows of readable pictures written, extra file names and a part of the message expected.
        QTest::newRow("folder missing") << 0 << QStringList() << "fehlt";
        QTest::newRow("24 pictures") << 24 << QStringList() << "nur 24 spielbare";
        QTest::newRow("unplayable names")
            << 20
            << QStringList{"Abc", "Abcdefghijklmn.jpg", "Zwei Wörter.jpg", "Fuß€.jpg", "Ab.jpg"}
            << "nur 21 spielbare";
        QTest::newRow("unreadable files")
            << 23 << QStringList{"*Kaputt.jpg", "*Leer.jpg", "*Text.jpg"} << "nur 23 spielbare";
    }
    void levelThatCannotBePlayed() {
        QFETCH(int, good);
        QFETCH(QStringList, bad);
        QFETCH(QString, message);
        if (good > 0)
            writeLevel(picturetree::words(good));
        const QString folder = app->root() + "/" + level1 + "/";
        for (const QString &name : bad) {
            if (name.startsWith('*'))
                picturetree::writeFile(folder + name.mid(1), "no picture");
            else
                picturetree::writeImage(folder + name);
        }
        // The message stays open as a real one would, long enough for the
        // level's clock and fall to tick if they ran; shown directly, and
        // prepared in the background as the start screen opens it.
        app->dialogs.openMs = 1100;
        const ScreenId id = ScreenId::game(Language::German, 1);
        // The direct route refuses to show the level and gives the first message.
        QVERIFY(!app->screens.show(id));
        // The route the start screen takes: loads in the background and gives the second message.
        app->screens.open(id);
        TestApp::waitForLevelLoads();
        QVERIFY(!app->screens.isLoaded(id));
        // One message per route.
        QCOMPARE(app->dialogs.calls.size(), 2);
        for (const RecordingDialogs::Call &call : std::as_const(app->dialogs.calls)) {
            QVERIFY2(call.text.contains(message), qPrintable(call.text));
            // The folder as it is on this computer, not as the level table writes it.
            QVERIFY2(call.text.contains(app->root() + "/" + level1), qPrintable(call.text));
            // No backslash at all, so the path uses forward slashes only.
            QVERIFY(!call.text.contains(QLatin1Char('\\')));
            // The message states the 25 pictures a level needs.
            QVERIFY(call.text.contains(QStringLiteral("25")));
        }
    }

    void unplayableFilesAreNeverDrawn() {
        writeLevel(picturetree::words(25));
        const QString folder = app->root() + "/" + level1 + "/";
        // A file with a picture name but text content, so it cannot be decoded.
        picturetree::writeFile(folder + "Kaputt.jpg", "no picture");
        picturetree::writeImage(folder + "Abcdefghijklmn.jpg");
        picturetree::writeImage(folder + "Ab");
        // A blank has no letter picture in this library.
        picturetree::writeImage(folder + "Zwei Wörter.jpg");
        QStringList playable = app->library.listFiles(level1);
        // 25 good plus four extra files: the library lists all of them, readable or not.
        QCOMPARE(playable.size(), 29);
        for (const char *name : {"Abcdefghijklmn.jpg", "Ab", "Zwei Wörter.jpg"})
            playable.removeOne(QString::fromUtf8(name));
        // The broken file is drawn first; its slot is filled from the files left.
        app->random.script({(playable.indexOf("Kaputt.jpg") + 0.5) / playable.size()});
        QVERIFY(open());
        QVERIFY(app->dialogs.calls.isEmpty());
        QStringList shown = slotWords();
        shown.sort();
        QStringList expected = picturetree::words(25);
        expected.sort();
        // The board ends up with exactly the 25 good words.
        QCOMPARE(shown, expected);
        for (int k = 0; k < 25; ++k)
            QVERIFY(box("img", k)->picture());
    }

    void missingBackgroundPlaysWithout_data() {
        QTest::addColumn<QString>("content");
        // No folder, an empty folder, and a folder holding a picture file that cannot be read.
        QTest::newRow("no folder") << QString();
        QTest::newRow("empty folder") << "empty";
        QTest::newRow("unreadable") << "garbage";
    }
    void missingBackgroundPlaysWithout() {
        QFETCH(QString, content);
        // Removes the background folder that init wrote.
        QDir(app->root() + "/Pics/Hintergrundbilder").removeRecursively();
        if (!content.isEmpty())
            QDir(app->root()).mkpath("Pics/Hintergrundbilder");
        if (content == "garbage")
            picturetree::writeFile(app->root() + "/Pics/Hintergrundbilder/Wiese.jpg", "garbage");
        writeLevel(levelWords());
        QVERIFY(open());
        // No background could be loaded, yet the level opens.
        QVERIFY(!box("imgbg")->picture());
        pick(QStringLiteral("Hund"));
        // Play goes on: Hund still deals its four tiles.
        QCOMPARE(visibleTiles(), 4);
    }

    // A broken background drawn first gives way to a readable one.
    void brokenBackgroundFallsBackToAnother_data() {
        QTest::addColumn<QString>("broken");
        // The broken file has text content or is empty.
        QTest::newRow("unreadable") << "garbage";
        QTest::newRow("empty file") << "";
    }
    void brokenBackgroundFallsBackToAnother() {
        QFETCH(QString, broken);
        const QString folder = app->root() + "/Pics/Hintergrundbilder";
        QDir(folder).removeRecursively();
        // Aaa.jpg is the broken file, Zzz.jpg the readable 80 × 60 one; the background folder
        // holds no other file.
        QVERIFY(picturetree::writeFile(folder + "/Aaa.jpg", broken.toUtf8()));
        QVERIFY(picturetree::writeImage(folder + "/Zzz.jpg", QSize(80, 60)));
        writeLevel(levelWords());
        const QStringList backgrounds = app->library.listFiles("Pics/Hintergrundbilder");
        const int brokenIndex = int(backgrounds.indexOf("Aaa.jpg"));
        QList<double> draws;
        // 25 draws, one per slot, each centred on its own twenty-fifth, before the background
        // draw.
        for (int i = 0; i < 25; ++i)
            draws << (i + 0.5) / 25;
        // Centred on the broken file's index among the two backgrounds.
        draws << (brokenIndex + 0.5) / 2;
        app->random.script(draws);
        QVERIFY(open());
        QVERIFY(box("imgbg")->picture());
        // The readable picture's size shows it replaced the broken one.
        QCOMPARE(box("imgbg")->picture()->size(), QSize(80, 60));
    }

    // Choosing says nothing (it would give the word away); a right answer
    // says the word in the level's language; after two wrong answers on a
    // picture its word can be heard on demand.
    void spokenWords_data() {
        QTest::addColumn<int>("screen");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("locale");
        // Screen index, level folder and the locale name expected for speech.
        QTest::newRow("German") << ScreenId(ScreenId::game(Language::German, 1)).index() << level1
                                << "de_DE";
        QTest::newRow("English") << ScreenId(ScreenId::game(Language::English, 1)).index()
                                 << "Pics/BilderE/Level1"
                                 << "en_GB";
    }
    void spokenWords() {
        QFETCH(int, screen);
        QFETCH(QString, folder);
        QFETCH(QString, locale);
        picturetree::makeFolder(app->root(), folder, levelWords());
        QVERIFY(open(ScreenId::at(screen)));
        GameScreen *g = game(ScreenId::at(screen));
        const auto pickIn = [&](const QString &word) {
            int slot = 0;
            // Loops without bound, so the word must be on the board; levelWords makes sure of
            // that.
            while (g->level()->word(slot) != word)
                ++slot;
            QTest::mouseClick(g->control<ImageBox>(twips::arrayName("img", slot)), Qt::LeftButton);
        };
        auto *check = g->control<QPushButton>("cmdPrüfen");
        auto *hint = g->control<QPushButton>("cmdAnhören");
        pickIn("Hund");
        // Choosing a picture speaks nothing.
        QVERIFY(app->speech.lines().isEmpty());
        // Each picture readies speech: a failed engine is replaced meanwhile.
        QCOMPARE(app->speech.prepared, QList<QLocale>{QLocale(locale)});
        QVERIFY(hint->isHidden());
        check->click();
        // One wrong check with an empty row does not yet show the hint.
        QVERIFY(hint->isHidden());
        check->click();
        // The second wrong answer on this picture shows the hint button.
        QVERIFY(!hint->isHidden());
        hint->click();
        // The fake speech records each line as the word followed by the locale name.
        QCOMPARE(app->speech.lines(), QStringList{"Hund " + locale});
        // The hint stays with its picture: gone on the next, back on its return.
        g->control<QPushButton>("cmdzurück")->click();
        pickIn("Igel");
        // The hint is tied to the picture it was earned on: Igel has none.
        QVERIFY(hint->isHidden());
        g->control<QPushButton>("cmdzurück")->click();
        pickIn("Hund");
        // Back on Hund, the hint shows again without more wrong answers.
        QVERIFY(!hint->isHidden());
        g->control<QPushButton>("cmdzurück")->click();
        pickIn("Igel");
        // Spells Igel by hand with the first visible tile of each letter, as spell() would on the
        // German screen.
        for (const QChar c : QStringLiteral("Igel")) {
            for (int k = 0; k < 4; ++k) {
                ImageBox *t = g->control<ImageBox>(twips::arrayName("imgbuchstabe", k));
                if (!t->isHidden() && g->level()->tileLetter(k) == QString(c)) {
                    QTest::mouseClick(t, Qt::LeftButton);
                    break;
                }
            }
        }
        check->click();
        // The right answer speaks Igel after the hint's Hund.
        QCOMPARE(app->speech.lines(), (QStringList{"Hund " + locale, "Igel " + locale}));
    }

    // A named child's answers reach the results as they are given: the
    // word, the letters placed, right or wrong, the seconds on the picture,
    // whether the word was heard, a give-up; and the level's end. A guest's
    // reach nothing.
    void namedChildsAnswersAreRecorded() {
        writeLevel(levelWords());
        Run run;
        // The fields read back below are a child id and a class name.
        run.player = {QStringLiteral("id-lena"), QStringLiteral("Lena"), QStringLiteral("3b")};
        // A Run with a player opens the level for a named child; open() would start a guest run.
        app->screens.open(ScreenId::game(Language::German, 1), run);
        TestApp::waitForLevelLoads();
        // Done by hand here because open() is not used: the timers must not fire during the test.
        for (QTimer *t : game()->window()->findChildren<QTimer *>())
            t->setInterval(3600 * 1000);
        // Wall time at the start, for the time stamps of the answers.
        const qint64 start = app->clock.wall;

        pick(QStringLiteral("Hund"));
        app->clock.advanceSeconds(4);
        spell(QStringLiteral("Hun"));
        // The first check is a wrong answer after four seconds on the picture.
        button("cmdPrüfen")->click();
        // A second check with nothing placed, since a wrong answer clears the row.
        button("cmdPrüfen")->click();
        // Two wrong answers make the hint available; hearing it is recorded on the next answer.
        button("cmdAnhören")->click();
        app->clock.advanceSeconds(6);
        spell(QStringLiteral("Hund"));
        // Right after 4 + 6 = 10 seconds on the picture.
        button("cmdPrüfen")->click();
        pick(QStringLiteral("Igel"));
        spell(QStringLiteral("Ig"));
        // A give-up with two letters placed is also recorded as an answer.
        button("cmdzurück")->click();

        const QList<AnswerRecord> &a = app->results.answers;
        QCOMPARE(a.size(), 4);
        for (const AnswerRecord &r : a) {
            QCOMPARE(r.who.childId, QStringLiteral("id-lena"));
            QCOMPARE(r.who.className, QStringLiteral("3b"));
            QCOMPARE(r.where.language, QStringLiteral("de"));
            QCOMPARE(r.where.kind, Played::Kind::Level);
            QCOMPARE(r.where.level, 1);
        }
        QCOMPARE(a[0].word, QStringLiteral("Hund"));
        QCOMPARE(a[0].placed, QStringLiteral("Hun"));
        QVERIFY(!a[0].right);
        QCOMPARE(a[0].seconds, 4);
        // Stamped with the test clock's wall time when the answer was given.
        QCOMPARE(a[0].atMs, start + 4000);
        // The second answer was checked with an empty row.
        QCOMPARE(a[1].placed, QString());
        // The hint was heard only after the second answer.
        QVERIFY(!a[1].hint);
        QVERIFY(a[2].right);
        QVERIFY(a[2].hint);
        QCOMPARE(a[2].placed, QStringLiteral("Hund"));
        QCOMPARE(a[2].seconds, 10);
        QCOMPARE(a[3].word, QStringLiteral("Igel"));
        QCOMPARE(a[3].placed, QStringLiteral("Ig"));
        QVERIFY(a[3].gaveUp);
        QVERIFY(!a[3].right);
        // The level has not ended yet, so no end record.
        QVERIFY(app->results.levelEnds.isEmpty());

        // Four more wrong answers lose the level: its end is recorded.
        pick(QStringLiteral("Igel"));
        // Hund took two wrong answers; three more make five, which loses the level.
        for (int i = 0; i < 3; ++i)
            button("cmdPrüfen")->click();
        QCOMPARE(app->results.levelEnds.size(), 1);
        const LevelEndRecord &end = app->results.levelEnds.first();
        QVERIFY(!end.complete);
        QCOMPARE(end.livesLeft, 0);
        QCOMPARE(end.who.childId, QStringLiteral("id-lena"));
        // Four answers before, plus these three.
        QCOMPARE(app->results.answers.size(), 7);
        // The child's page tells this as one lost level of seven answers,
        // though its last answer and its end share their millisecond.
        const SchoolClass lenasClass{QStringLiteral("3b"),
                                     {{QStringLiteral("id-lena"), QStringLiteral("Lena")}}};
        const QList<SessionRow> sessions = ClassOverview(app->results.readAll(), lenasClass)
                                               .childPage(QStringLiteral("id-lena"))
                                               .sessions;
        QCOMPARE(sessions.size(), 1);
        QCOMPARE(sessions[0].end, SessionRow::End::Lost);
        QCOMPARE(sessions[0].answers, 7);

        // A guest plays unrecorded.
        TestApp::settle();
        app->results.answers.clear();
        QVERIFY(open());
        // Without a Run the solved word reaches no results.
        solve(QStringLiteral("Hund"));
        QVERIFY(app->results.answers.isEmpty());
    }

    void soundOffSpeaksNothing() {
        // With the sound setting off, a right answer still removes the slot but speaks nothing.
        app->settings.setValue("sound", false);
        writeLevel(levelWords());
        QVERIFY(open());
        solve(QStringLiteral("Hund"));
        QVERIFY(box("img", slotOf(QStringLiteral("Hund")))->isHidden());
        QVERIFY(app->speech.lines().isEmpty());
    }

    // A whole picture with keys only: arrows to the picture, Enter to choose,
    // letters typed in any case, Backspace to take one back, Enter to check.
    void keyboardPlaysAPicture() {
        writeLevel(levelWords());
        QVERIFY(open());
        QWidget *w = game()->window();
        const int target = slotOf(QStringLiteral("Hund"));
        // The board is five slots wide: slot 12, for example, takes two Downs and two Rights from
        // slot 0.
        for (int r = 0; r < target / 5; ++r)
            QTest::keyClick(w, Qt::Key_Down);
        for (int c = 0; c < target % 5; ++c)
            QTest::keyClick(w, Qt::Key_Right);
        auto *frame = control<QWidget>("fraTastaturfokus");
        // The keyboard focus frame is shown around the focused slot.
        QVERIFY(!frame->isHidden());
        QVERIFY(frame->geometry().contains(box("img", target)->geometry()));
        QTest::keyClick(w, Qt::Key_Return);
        QCOMPARE(game()->level()->chosenSlot(), target);
        // Once a picture is chosen the focus frame is hidden.
        QVERIFY(frame->isHidden());
        // Letters match tiles in either case: H and U place H and u, while X has no tile and is
        // ignored.
        QTest::keyClicks(w, QStringLiteral("HUX"));
        QCOMPARE(game()->level()->answerText(), "Hu");
        // Backspace takes back the last letter, the u.
        QTest::keyClick(w, Qt::Key_Backspace);
        // The extra d's find no tile left and are ignored.
        QTest::keyClicks(w, QStringLiteral("undddd"));
        QCOMPARE(game()->level()->answerText(), "Hund");
        QVERIFY(!answer(3)->isHidden());
        // Enter on the keypad checks as Return does elsewhere.
        QTest::keyClick(w, Qt::Key_Enter);
        QVERIFY(app->dialogs.calls.isEmpty());
        QVERIFY(box("img", target)->isHidden());
        // Escape gives a picture up.
        QTest::keyClick(w, Qt::Key_Space);
        QVERIFY(game()->level()->inTurn());
        // Escape ends the turn without costing a life.
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(!game()->level()->inTurn());
        QCOMPARE(label("lblLeben")->text(), "5");
    }

    // Opening prepares the pictures off the window's thread, with a busy
    // cursor; a second request meanwhile starts nothing.
    void openingPreparesInTheBackground() {
        writeLevel(levelWords());
        // open() returns before the pictures are ready; a busy cursor shows meanwhile.
        app->screens.open(ScreenId::game(Language::German, 1));
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
        app->screens.open(ScreenId::game(Language::German, 1));
        // The second request does not start a second preparation: still one randomize.
        QCOMPARE(app->random.randomizeCount, 1);
        TestApp::waitForLevelLoads();
        // The busy cursor is removed when preparation ends.
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(app->screens.isVisible(ScreenId::game(Language::German, 1)));
        QCOMPARE(game()->level()->pictureCount(), 25);
        QVERIFY(box("img", 24)->picture());
        // Once open, asking again only brings it up.
        app->screens.open(ScreenId::game(Language::German, 1));
        // Opening a level already open sets no busy cursor.
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void unreadableLetterIsDrawn() {
        // Overwrites the letter picture for u, written in init, with text that cannot be decoded.
        picturetree::writeFile(app->root() + "/Pics/Buchstaben/u.gif", "no picture");
        writeLevel(levelWords());
        QVERIFY(open());
        pick(QStringLiteral("Hund"));
        // The unreadable "u" is drawn as text for its tile; the others come
        // from their files.
        const QImage drawn = *drawnLetter(QStringLiteral("u"), tile(0)->size());
        for (int k = 0; k < 4; ++k) {
            QVERIFY(tile(k)->picture());
            // Formats are matched first, since QImage equality also compares formats; only the u
            // tile must match the drawn image.
            QCOMPARE(tile(k)->picture()->convertToFormat(drawn.format()) == drawn,
                     game()->level()->tileLetter(k) == "u");
        }
        spell(QStringLiteral("Hund"));
        button("cmdPrüfen")->click();
        // The drawn tile still plays as a u: the answer is right.
        QVERIFY(app->dialogs.calls.isEmpty());
    }
};

// Runs all private slots of TestGameScreen as one test program.
QTEST_MAIN(TestGameScreen)
#include "test_gamescreen.moc"
