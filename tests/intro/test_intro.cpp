/*
 * Drives the intro screen through its whole animation without real waiting. Each test gets a fresh
 * TestApp with a picture fixture on disk and shows the intro, then emits the two timers' timeout
 * signals by hand, so every step lands on a known tick. Fixture letters differ by width and
 * lettuce frames by pixel colour, which flyingLetter and frameOf read back. runTo keeps the two
 * timers in their real 10 to 65 ms ratio. The tests then check the letter flight, the lettuce
 * cycle, the staged reveal of thirteen images, the button swap, and each way of leaving the intro
 * and coming back to it.
 */
#include "picturetree.h"
#include "testapp.h"

#include "app/art.h"
#include "app/imagebox.h"
#include "app/twips.h"
#include "intro/introscreen.h"
#include "intro/registerintro.h"
#include "program/startscreen.h"

#include <QAction>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {
// Each letter file is as many pixels wide as tells which letter it is, so
// the flying letter's size shows which file it came from.
int letterWidth(QChar c) {
    // With 'a' at 40 pixels, t is 59, i is 48 and n is 53, and each of the eight fixture letters
    // gets a different width.
    return 40 + (c.unicode() - 'a');
}

QColor frameColour(int frame) {
    // Only the red channel varies: frame 1 is (20, 90, 160) and frame 8 is (160, 90, 160), so each
    // frame has its own colour to match on.
    return QColor(20 * frame, 90, 160);
}

void writeFixture(const QString &root) {
    // Every picture is written in PNG format under the .gif and .jpg names the intro looks for;
    // each letter appears once in the string.
    for (const QChar c : QStringLiteral("tinefukl"))
        picturetree::writeImage(root + QStringLiteral("/Pics/Buchstaben/") + c +
                                    QStringLiteral(".gif"),
                                QSize(letterWidth(c), 62), "PNG");
    // The frame number goes in as one digit after the 0, giving names 01 to 08, and it also picks
    // the picture's colour so frameOf can tell the frames apart.
    for (int i = 1; i <= 8; ++i)
        picturetree::writeImage(
            root + QStringLiteral("/Pics/Salatköpfe/salatkopf 0%1 Kopie.jpg").arg(i), QSize(38, 33),
            "PNG", frameColour(i));
}

// Which lettuce frame (1-8) a picture is, 0 for none of them.
int frameOf(const Picture &p) {
    if (!p)
        return 0;
    for (int i = 1; i <= 8; ++i) {
        // Only the top-left pixel is compared with the eight fixture colours.
        if (p->pixelColor(0, 0) == frameColour(i))
            return i;
    }
    return 0;
}

// The thirteen images that appear one by one after the flight, in the order revealStep expects:
// the s-th one shows at Timer1 tick 600 + 20 s.
const char *const revealNames[] = {"Image1",  "Image6", "Image5",  "Image10", "Image11",
                                   "Image12", "Image2", "Image13", "Image3",  "Image9",
                                   "Image8",  "Image7", "Image4"};
} // namespace

class TestIntro : public QObject {
    Q_OBJECT

    std::unique_ptr<TestApp> app;
    int ticks = 0; // Timer1 ticks driven in this showing

    IntroScreen *intro() {
        // The cast yields null if the screen is not loaded or is not an IntroScreen.
        return dynamic_cast<IntroScreen *>(app->screens.instance(ScreenId::Intro));
    }
    template <class T = QWidget> T *control(const char *name) {
        return intro()->control<T>(QString::fromUtf8(name));
    }
    ImageBox *image(const char *name) { return control<ImageBox>(name); }
    QTimer *timer(const char *name) { return control<QTimer>(name); }

    void showIntro() {
        QVERIFY(app->screens.show(ScreenId::Intro));
        // ticks counts only the timeouts this fixture emits, so it restarts with each showing.
        ticks = 0;
        // The tests drive the ticks; keep the real timers running but out of the way.
        timer("Timer1")->setInterval(3600 * 1000);
        // Changing the interval of a running QTimer restarts it, so isActive() still reflects
        // whether the intro itself stopped the timer.
        timer("Timer2")->setInterval(3600 * 1000);
    }

    // Runs Timer1 up to tick `until`, with Timer2 ticking in between at its
    // own pace while it is enabled.
    void runTo(int until) {
        // Each pass emits one Timer1 timeout; elapsed is the simulated time in ms after it, at
        // Timer1's 10 ms. A call with until at or below ticks does nothing.
        for (; ticks < until; ++ticks) {
            // The timeout signal is emitted by name whether or not the timer is active, so the
            // intro's handler keeps running even after it stops Timer1.
            QMetaObject::invokeMethod(intro()->control<QTimer>("Timer1"), "timeout");
            const int elapsed = (ticks + 1) * 10;
            // Timer2 fires whenever elapsed crosses a multiple of 65 ms. At tick index 6, elapsed
            // goes from 60 to 70, and 70/65 = 1 differs from 60/65 = 0, so the first Timer2
            // timeout follows the 7th Timer1 timeout and the next follows the 13th, at 130 ms.
            // Once the intro stops Timer2, isActive() is false and no more are emitted.
            if (timer("Timer2")->isActive() && elapsed / 65 != (elapsed - 10) / 65)
                QMetaObject::invokeMethod(intro()->control<QTimer>("Timer2"), "timeout");
        }
    }

    QString flyingLetter() {
        const Picture p = image("imgbuchstaben")->picture();
        // The embedded art may share a width with a fixture letter: compare it first.
        if (p && *p == *art::letter(QStringLiteral("t")))
            return QStringLiteral("embedded t");
        // Otherwise the width tells which fixture file is shown; a picture matching no letter, or
        // no picture at all, gives "?".
        for (const QChar c : QStringLiteral("tinefukl")) {
            if (p && p->width() == letterWidth(c))
                return c;
        }
        return QStringLiteral("?");
    }

private Q_SLOTS:
    void init() {
        // init runs before every test function, so each test starts from a new app, a freshly
        // written fixture and an intro at tick 0.
        app = std::make_unique<TestApp>();
        writeFixture(app->root());
        registerIntroScreens(app->screens);
        // The start screen is registered so that leaving the intro has a screen to go to.
        app->screens.registerScreen(ScreenId::Start,
                                    [](Screens &s) { return std::make_unique<StartScreen>(s); });
        showIntro();
    }

    void laidOutAndLoaded() {
        ScreenWindow *w = intro()->window();
        QCOMPARE(w->windowTitle(), QStringLiteral("Intro"));
        // 704 x 479 laid out, grown to hold the flying letter where it starts.
        QCOMPARE(w->client()->size(), QSize(732, 479));
        QCOMPARE(w->border(), ScreenWindow::Border::FixedDialog);

        auto *weiter = control<QPushButton>("cmdweiter");
        auto *skip = control<QPushButton>("cmdIntro");
        QCOMPARE(weiter->text(), QStringLiteral("Weiter zum Spiel"));
        // Positions and sizes are checked in twips, 15 to a pixel, as the layout gives them.
        QCOMPARE(twips::rect(weiter), QRect(4320, 6240, 2055, 615));
        QCOMPARE(skip->text(), QStringLiteral("Intro überspringen"));
        QCOMPARE(twips::rect(skip), QRect(8760, 6720, 1695, 375));
        QVERIFY(weiter->isHidden());
        QVERIFY(!skip->isHidden());

        for (const char *name : {"Timer1", "Timer2"}) {
            QCOMPARE(timer(name)->timerType(), Qt::PreciseTimer);
            QVERIFY(timer(name)->isActive());
        }
        QCOMPARE(twips::rect(image("Image14")), QRect(120, 1920, 3045, 2970));
        // The letter starts at 10080 twips, which is 672 pixels from the left.
        QCOMPARE(twips::left(image("imgbuchstaben")), 10080);
        QCOMPARE(twips::top(image("imgbuchstaben")), 2880);
        QCOMPARE(flyingLetter(), QStringLiteral("embedded t"));
        QCOMPARE(twips::rect(image("Image13")), QRect(5040, 2520, 1455, 1365));
        QCOMPARE(twips::rect(image("Image4")).topLeft(), QPoint(7320, 4320));
        for (const char *name : revealNames)
            QVERIFY2(image(name)->isHidden(), name);
        // All three counters start at zero on a fresh showing; replaysFromTheStart checks the same
        // values after a return.
        QCOMPARE(intro()->passes(), qint16(0));
        QCOMPARE(intro()->ticks(), 0);
        QCOMPARE(intro()->lettuceFrame(), qint16(0));
    }

    void timerIntervals() {
        // A window straight from the layout, before the fixture touched it.
        app->screens.unload(ScreenId::Intro);
        QVERIFY(app->screens.load(ScreenId::Intro));
        QCOMPARE(timer("Timer1")->interval(), 10);
        QCOMPARE(timer("Timer2")->interval(), 65);
    }

    void flight_data() {
        QTest::addColumn<int>("tick");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("passes");
        QTest::addColumn<QString>("letter");
        // The letter moves 200 twips a tick, so it is at 10080 - 200 = 9880 after tick 1 and at 80
        // after tick 50. On tick 51 it wraps to 10000, passes becomes 1 and the next letter loads.
        // From then on each letter takes 50 ticks, going from 10000 down to 200 on its 49th step,
        // and wrapping on ticks 101, 151 and so on.
        QTest::newRow("first step") << 1 << 9880 << 0 << "embedded t";
        QTest::newRow("last step of letter 1") << 50 << 80 << 0 << "embedded t";
        QTest::newRow("first wrap") << 51 << 10000 << 1 << "i";
        QTest::newRow("pass 2 under way") << 52 << 9800 << 1 << "i";
        QTest::newRow("lowest later Left") << 100 << 200 << 1 << "i";
        QTest::newRow("second wrap") << 101 << 10000 << 2 << "n";
        // Letter 4 comes from the t file, while letter 1 was the embedded art, though both are a
        // t.
        QTest::newRow("third wrap") << 151 << 10000 << 3 << "t";
        QTest::newRow("letter 5") << 201 << 10000 << 4 << "e";
        QTest::newRow("letter 7") << 301 << 10000 << 6 << "f";
        QTest::newRow("letter 10") << 451 << 10000 << 9 << "k";
        QTest::newRow("letter 12") << 551 << 10000 << 11 << "l";
        // Tick 600 is the last step of letter 12; the next tick ends the flight.
        QTest::newRow("last letter still flying") << 600 << 200 << 11 << "l";
    }
    void flight() {
        QFETCH(int, tick);
        QFETCH(int, left);
        QFETCH(int, passes);
        QFETCH(QString, letter);
        runTo(tick);
        QCOMPARE(twips::left(image("imgbuchstaben")), left);
        QCOMPARE(intro()->passes(), qint16(passes));
        // The width check below confirms that the control resized to the new letter: i, 48 pixels,
        // must be 720 twips wide. The embedded t has no fixture width and is skipped there.
        QCOMPARE(flyingLetter(), letter);
        QVERIFY(!image("imgbuchstaben")->isHidden());
        // Natural size: the control takes the size of each new letter.
        if (letter.size() == 1)
            QCOMPARE(twips::width(image("imgbuchstaben")), letterWidth(letter.front()) * 15);
    }

    void flightEndsAtTick601() {
        // At tick 600 the last letter is still in flight and Timer2 is still running.
        runTo(600);
        QVERIFY(timer("Timer2")->isActive());
        runTo(601);
        // Tick 601 would be the 12th wrap. Instead passes reaches 12, the letter hides and Timer2
        // stops, leaving the lettuce on whichever frame it had.
        QCOMPARE(intro()->passes(), qint16(12));
        QVERIFY(image("imgbuchstaben")->isHidden());
        QVERIFY(!timer("Timer2")->isActive());
        const Picture frozen = image("Image14")->picture();
        QVERIFY(frameOf(frozen) != 0);
        // runTo only emits Timer2 while it is active, so the frozen frame must survive 1399 more
        // Timer1 ticks.
        runTo(2000);
        QCOMPARE(image("Image14")->picture(), frozen);
        QVERIFY(image("imgbuchstaben")->isHidden());
    }

    void lettuceFramesCycle() {
        ImageBox *head = image("Image14");
        QVERIFY(head->picture());
        // Before any Timer2 tick, the head shows the embedded lettuce art at the control's size in
        // device pixels.
        QCOMPARE(*head->picture(), *art::picture(QStringLiteral("lettuce_right.jpg"),
                                                 head->size() * head->devicePixelRatioF()));
        QList<int> shown;
        for (int i = 0; i < 10; ++i) {
            // Timer2 is emitted directly here rather than through runTo, so Timer1 and the test's
            // tick count stay untouched.
            QMetaObject::invokeMethod(intro()->control<QTimer>("Timer2"), "timeout");
            shown << frameOf(image("Image14")->picture());
        }
        // The counter starts at 0 and runs 1 to 8 before wrapping, so ten steps end on frame 2.
        QCOMPARE(shown, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 1, 2}));
        QCOMPARE(intro()->lettuceFrame(), qint16(2));
    }

    void missingPicturesKeepThePreviousOne() {
        QVERIFY(QFile::remove(app->root() + QStringLiteral("/Pics/Buchstaben/i.gif")));
        QVERIFY(
            QFile::remove(app->root() + QStringLiteral("/Pics/Salatköpfe/salatkopf 03 Kopie.jpg")));
        // A file that is there but holds no picture counts as missing too.
        picturetree::writeFile(
            app->root() + QStringLiteral("/Pics/Salatköpfe/salatkopf 04 Kopie.jpg"), "junk");

        QList<int> shown;
        for (int i = 0; i < 5; ++i) {
            QMetaObject::invokeMethod(intro()->control<QTimer>("Timer2"), "timeout");
            shown << frameOf(image("Image14")->picture());
        }
        // Frames 3 and 4 cannot be shown, so steps 3 and 4 leave frame 2 on screen. The counter
        // still moves on, and step 5 shows frame 5.
        QCOMPARE(shown, (QList<int>{1, 2, 2, 2, 5}));

        // With i.gif gone, the second letter keeps the picture of the first, the embedded t; the
        // third letter loads normally from n.gif.
        runTo(51);
        QCOMPARE(flyingLetter(), QStringLiteral("embedded t"));
        runTo(101);
        QCOMPARE(flyingLetter(), QStringLiteral("n"));
    }

    void caseOfLetterFilesDoesNotMatter() {
        const QString dir = app->root() + QStringLiteral("/Pics/Buchstaben/");
        // Only the case of the name differs, and letter 2 is still expected to come from this
        // file.
        QVERIFY(QFile::rename(dir + QStringLiteral("i.gif"), dir + QStringLiteral("I.GIF")));
        runTo(51);
        QCOMPARE(flyingLetter(), QStringLiteral("i"));
    }

    void revealStep_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("tick");
        // Row s expects its image at tick 600 + 20 s, from 620 for Image1 up to 860 for Image4.
        for (int s = 1; s <= 13; ++s)
            QTest::newRow(revealNames[s - 1])
                << QString::fromLatin1(revealNames[s - 1]) << 600 + 20 * s;
    }
    void revealStep() {
        QFETCH(QString, name);
        QFETCH(int, tick);
        const auto visibleCount = [&] {
            int n = 0;
            for (const char *other : revealNames)
                n += !image(other)->isHidden();
            return n;
        };
        // One tick earlier the named image is still hidden and exactly s - 1 others are shown, so
        // each step reveals just one image, in list order. For tick 680, (680 - 600) / 20 - 1 = 3
        // images are visible before it.
        runTo(tick - 1);
        QVERIFY(image(qPrintable(name))->isHidden());
        const int before = visibleCount();
        runTo(tick);
        QVERIFY(!image(qPrintable(name))->isHidden());
        QCOMPARE(visibleCount(), before + 1);
        QCOMPARE(before, (tick - 600) / 20 - 1);
    }

    void buttonsSwapAndTicksStopAtTick860() {
        runTo(859);
        QVERIFY(control("cmdweiter")->isHidden());
        QVERIFY(!control("cmdIntro")->isHidden());
        QVERIFY(timer("Timer1")->isActive());
        // Tick 860 also reveals Image4, the last of the list, and on that same tick the buttons
        // swap and both timers stop.
        runTo(860);
        QVERIFY(!control("cmdweiter")->isHidden());
        QVERIFY(control("cmdIntro")->isHidden());
        // Nothing moves any more: the window sleeps until a button is used.
        QVERIFY(!timer("Timer1")->isActive());
        QVERIFY(!timer("Timer2")->isActive());
    }

    void longRunChangesNothingAndCannotOverflow() {
        // runTo keeps emitting Timer1 after the timer has stopped, so the handler sees two million
        // more ticks, and everything must stay as it was after tick 860.
        runTo(1000);
        // Well past the point where a 16-bit pass counter would wrap.
        runTo(2'000'000);
        QVERIFY(intro()->passes() >= 12);
        QVERIFY(intro()->ticks() > 860);
        // The tick count times 10 ms must fit a 32-bit int: 2,000,000 ticks are 20,000,000 ms, far
        // below 2,147,483,647.
        QVERIFY(qint64(intro()->ticks()) * 10 < std::numeric_limits<qint32>::max());
        QVERIFY(image("imgbuchstaben")->isHidden());
        for (const char *name : revealNames)
            QVERIFY2(!image(name)->isHidden(), name);
        QVERIFY(!control("cmdweiter")->isHidden());
        QVERIFY(control("cmdIntro")->isHidden());
    }

    void leaving_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("at");
        // Each way is tried at a different stage: during the flight, after the swap at 860, and
        // during the reveal.
        QTest::newRow("Intro überspringen in flight") << "cmdIntro" << 300;
        QTest::newRow("Weiter zum Spiel") << "cmdweiter" << 900;
        QTest::newRow("close box") << "close" << 700;
    }
    void leaving() {
        QFETCH(QString, way);
        QFETCH(int, at);
        runTo(at);
        // A QPointer goes null if the timer is deleted along with the window, so the check below
        // holds whether the timer is gone or only stopped.
        QPointer<QTimer> timer1 = timer("Timer1");
        if (way == QLatin1String("close"))
            intro()->window()->close();
        else
            control<QPushButton>(qPrintable(way))->click();
        // The screen counts as unloaded right after the click, before settle processes the pending
        // events.
        QVERIFY(!app->screens.isLoaded(ScreenId::Intro));
        QVERIFY(!timer1 || !timer1->isActive());
        TestApp::settle();

        if (way == QLatin1String("close")) {
            // Nothing else was open: the program ends, the start screen never showed.
            QVERIFY(app->ended);
            QVERIFY(!app->screens.isLoaded(ScreenId::Start));
            return;
        }
        QVERIFY(!app->ended);
        // Once events settle, the intro instance is gone, not just hidden.
        QCOMPARE(app->screens.instance(ScreenId::Intro), nullptr);
        QVERIFY(app->screens.isVisible(ScreenId::Start));
    }

    void replaysFromTheStart_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("after Weiter zum Spiel") << "cmdweiter";
        QTest::newRow("after Intro überspringen") << "cmdIntro";
        QTest::newRow("after the close box") << "close";
    }
    void replaysFromTheStart() {
        QFETCH(QString, way);
        // Opened from the start screen, as its menu entry does.
        runTo(900);
        // The first showing is left through cmdweiter after tick 900, so the start screen is open
        // behind the replay.
        control<QPushButton>("cmdweiter")->click();
        TestApp::settle();
        app->screens.get<StartScreen>(ScreenId::Start)->control<QAction>("Intro")->trigger();
        showIntro();
        // Tick 870 is past the swap at 860, so cmdweiter is shown and the replay can be left any
        // of the three ways.
        runTo(870);

        if (way == QLatin1String("close"))
            intro()->window()->close();
        else
            control<QPushButton>(qPrintable(way))->click();
        TestApp::settle();
        // With the start screen open, even the close box returns there instead of ending the
        // program, unlike the close row in leaving.
        QVERIFY(!app->ended);
        QVERIFY(app->screens.isVisible(ScreenId::Start));

        app->screens.get<StartScreen>(ScreenId::Start)->control<QAction>("Intro")->trigger();
        showIntro();
        // The third showing must match a fresh one in every counter, position and visibility, and
        // its second letter must come from i.gif again.
        QCOMPARE(intro()->passes(), qint16(0));
        QCOMPARE(intro()->ticks(), 0);
        QCOMPARE(intro()->lettuceFrame(), qint16(0));
        QCOMPARE(twips::left(image("imgbuchstaben")), 10080);
        QVERIFY(!image("imgbuchstaben")->isHidden());
        QCOMPARE(flyingLetter(), QStringLiteral("embedded t"));
        QVERIFY(timer("Timer2")->isActive());
        for (const char *name : revealNames)
            QVERIFY2(image(name)->isHidden(), name);
        QVERIFY(control("cmdweiter")->isHidden());
        QVERIFY(!control("cmdIntro")->isHidden());
        runTo(51);
        QCOMPARE(flyingLetter(), QStringLiteral("i"));
    }
};

QTEST_MAIN(TestIntro)
#include "test_intro.moc"
