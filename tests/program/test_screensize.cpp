/*
 * Checks how the program sizes its screens: the parsing of the scale setting, the factor
 * arithmetic in viewsize for windows and full screen, the scaled geometry and fonts of controls,
 * and how windows behave on two offscreen monitors of different size. Each test slot gets a fresh
 * ProgramFixture from init, which cleanup resets. Most tests follow the same order: setSize writes
 * and applies the setting, openStart goes through the intro, and openGame clicks Deutsch. Only
 * after those steps are windows and controls looked up by ScreenId and object name.
 */
#include "picturetree.h"
#include "programfixture.h"

#include "app/imagebox.h"
#include "app/screenwindow.h"
#include "app/twips.h"
#include "app/viewsize.h"
#include "game/gamescreen.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

// Registers ViewSize with the meta-type system so factors_data can hold it in a test column and
// QFETCH can take it out by value.
Q_DECLARE_METATYPE(ViewSize)

// Runs on two offscreen monitors side by side: a computer room's
// 1920 x 1080 and a projector's 1024 x 768 (twoscreens.json).
class TestScreenSize : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFixture> app;

    // Null when the screen has no instance, which everyControlIsWhole relies on to skip screens
    // that are not open.
    ScreenWindow *window(ScreenId id) const {
        Screen *s = app->screens.instance(id);
        return s ? s->window() : nullptr;
    }
    // Unlike window, this dereferences the instance directly, so the screen must already have been
    // opened.
    template <class T = QWidget> T *control(ScreenId id, const QString &name) const {
        return app->screens.instance(id)->control<T>(name);
    }
    // Menu entries are found by object name anywhere under the start window, so the start screen
    // must be open.
    QAction *entry(const QString &name) const {
        return window(ScreenId::Start)->findChild<QAction *>(name);
    }
    // The room's monitor (0) or the projector (1).
    QScreen *monitor(int k) const {
        // Returns the primary screen for k == 0 and the first other screen for any other k; null
        // if there is no such screen, e.g. k = 1 on a single monitor.
        for (QScreen *s : QGuiApplication::screens()) {
            if ((s == QGuiApplication::primaryScreen()) == (k == 0))
                return s;
        }
        return nullptr;
    }

    void openStart() {
        app->screens.show(ScreenId::Intro);
        control<QPushButton>(ScreenId::Intro, QStringLiteral("cmdIntro"))->click();
        // After "Wer spielt?" read the class list on a worker.
        QTRY_VERIFY(app->screens.isVisible(ScreenId::Start));
        app->settle();
    }
    void openGame() {
        control<QPushButton>(ScreenId::Start, QStringLiteral("cmdDeutsch"))->click();
        app->settle();
        QVERIFY(app->screens.isVisible(ScreenId::game(Language::German, 1)));
    }
    // The text goes into the settings and back out through ViewSize::read, so the same parsing as
    // at program start decides the size, and the screens get it at once.
    void setSize(const char *setting) {
        app->settings.setValue(QStringLiteral("scale"), QString::fromLatin1(setting));
        app->screens.setViewSize(ViewSize::read(app->settings));
    }

private Q_SLOTS:
    void initTestCase() {
        // Two monitors and the primary's position and size are preconditions for the fixed pixel
        // expectations in the tests below.
        QCOMPARE(QGuiApplication::screens().size(), 2);
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1920, 1080));
    }
    void init() { app = std::make_unique<ProgramFixture>(); }
    void cleanup() { app.reset(); }

    // Only 125, 200 and fit (case and surrounding blanks ignored) change the default; empty,
    // non-numeric, fractional, too small and too large texts all fall back to 100 % without fit.
    void setting_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("percent");
        QTest::addColumn<bool>("fit");
        QTest::newRow("125") << "125" << 125 << false;
        QTest::newRow("200") << "200" << 200 << false;
        QTest::newRow("fit") << "fit" << 100 << true;
        QTest::newRow("Fit with blanks") << " Fit " << 100 << true;
        QTest::newRow("nothing") << "" << 100 << false;
        QTest::newRow("word") << "groß" << 100 << false;
        QTest::newRow("smaller than the layout") << "50" << 100 << false;
        QTest::newRow("beyond any monitor") << "5000" << 100 << false;
        QTest::newRow("fraction") << "1.5" << 100 << false;
    }
    void setting() {
        QFETCH(QString, text);
        QFETCH(int, percent);
        QFETCH(bool, fit);
        const ViewSize size = ViewSize::fromSetting(text);
        QCOMPARE(size.fit, fit);
        if (!fit)
            QCOMPARE(size.percent, percent);
        // Round trip: writing the parsed size out and parsing it again must give the same
        // ViewSize, so a stored setting reads back unchanged.
        QCOMPARE(ViewSize::fromSetting(size.setting()), size);
    }

    // Worked rows for a 788 x 601 client: a fixed percent is capped by the room, e.g. 200 % on
    // 1024 x 728 gives min(1024 / 788, 728 / 601) = 1.2113, yet the 100 % row stays at 1.0
    // although 560 / 601 is smaller; fit takes the smaller ratio, 1040 / 601 = 1.7304 on a wide
    // room, 1000 / 788 = 1.2690 on a narrow one and 440 / 601 = 0.7321 when it must shrink.
    void factors_data() {
        QTest::addColumn<ViewSize>("size");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QSize>("room");
        QTest::addColumn<double>("factor");
        const QSize game(788, 601);
        QTest::newRow("150 % fits") << ViewSize{150, false} << game << QSize(1920, 1040) << 1.5;
        // 200 % on 1024 x 768: the height decides, 728 / 601.
        QTest::newRow("200 % too large")
            << ViewSize{200, false} << game << QSize(1024, 728) << 1.2113;
        QTest::newRow("100 % never smaller")
            << ViewSize{100, false} << game << QSize(800, 560) << 1.0;
        QTest::newRow("fit, wide monitor")
            << ViewSize{100, true} << game << QSize(1920, 1040) << 1.7304;
        QTest::newRow("fit, narrow monitor")
            << ViewSize{100, true} << game << QSize(1000, 1040) << 1.2690;
        QTest::newRow("fit shrinks where needed")
            << ViewSize{100, true} << game << QSize(640, 440) << 0.7321;
    }
    void factors() {
        QFETCH(ViewSize, size);
        QFETCH(QSize, client);
        QFETCH(QSize, room);
        QFETCH(double, factor);
        // The third argument is 0 x 0 in every row; results are compared to four decimals.
        QVERIFY(qAbs(viewsize::windowFactor(size, client, QSize(0, 0), room) - factor) < 1e-4);
    }

    void fullScreenFactors() {
        // Full screen takes the smaller of width over client width and height over client height:
        // 1080 / 601 = 1.7970 beats 1920 / 788, and 3840 x 2160 doubles it to 3.5940.
        QVERIFY(qAbs(viewsize::fullScreenFactor(QSize(788, 601), 0, QSize(1920, 1080)) - 1.7970) <
                1e-4);
        QVERIFY(qAbs(viewsize::fullScreenFactor(QSize(788, 601), 0, QSize(3840, 2160)) - 3.5940) <
                1e-4);
        // Below a menu bar of 24 pixels, and on a portrait panel the width decides.
        QVERIFY(qAbs(viewsize::fullScreenFactor(QSize(539, 444), 24, QSize(1920, 1080)) - 2.3784) <
                1e-4);
        // Worked: with the 24-pixel bar, (1080 − 24) / 444 = 2.3784 is below 1920 / 539; on the
        // portrait panel 1080 / 788 = 1.3706 is below 1920 / 601.
        QVERIFY(qAbs(viewsize::fullScreenFactor(QSize(788, 601), 0, QSize(1080, 1920)) - 1.3706) <
                1e-4);
    }

    // Every position and size multiplied by one factor, fonts with them.
    void layoutAt150_data() {
        // Rows carry the screen as its index number, turned back into a ScreenId by ScreenId::at;
        // each rectangle is the pixel geometry expected at factor 1.5.
        QTest::addColumn<int>("screen");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("pixels");
        const int start = ScreenId(ScreenId::Start).index();
        const int game = ScreenId::game(Language::German, 1).index();
        QTest::newRow("Deutsch") << start << "cmdDeutsch" << QRect(36, 324, 182, 50);
        QTest::newRow("child") << start << "imgbild" << QRect(228, 156, 350, 345);
        QTest::newRow("Prüfen") << game << "cmdPrüfen" << QRect(912, 840, 170, 62);
        QTest::newRow("lettuce 5") << game << "Image5" << QRect(492, 852, 50, 50);
        QTest::newRow("slot 24") << game << "img(24)" << QRect(708, 672, 158, 158);
        QTest::newRow("clock") << game << "lblZeit" << QRect(648, 840, 242, 74);
    }
    void layoutAt150() {
        QFETCH(int, screen);
        QFETCH(QString, control);
        QFETCH(QRect, pixels);
        // The start screen still has its instance after openGame, so rows for either screen can be
        // checked in the same run.
        setSize("150");
        openStart();
        openGame();
        const ScreenId id = ScreenId::at(screen);
        // Compared exactly: a fixed setting that fits the 1920 x 1080 monitor gives 1.5 itself,
        // not a fitted value.
        QCOMPARE(twips::scaleOf(window(id)), 1.5);
        QCOMPARE(this->control(id, control)->geometry(), pixels);
    }

    void fontsAndClientFollowTheFactor() {
        setSize("150");
        openStart();
        openGame();
        const ScreenId game = ScreenId::game(Language::German, 1);
        // Fonts scale by the same factor: 8.25 × 1.5 = 12.375 and 24 × 1.5 = 36 points.
        QCOMPARE(control(game, QStringLiteral("cmdPrüfen"))->font().pointSizeF(), 8.25 * 1.5);
        QCOMPARE(control(game, QStringLiteral("lblZeit"))->font().pointSizeF(), 24 * 1.5);
        // The layout's 11820 x 9000 twips, grown to hold "Prüfen" and the
        // lettuce heads, which end at 9015, and the labels beside them.
        QCOMPARE(window(game)->clientTwips(), QSize(11820, 9255));
        // The pixel client is the twips client at 150 %, so it follows the grown 9255-twip height
        // rather than the layout's 9000.
        QCOMPARE(window(game)->client()->size(), QSize(1182, 926));
    }

    // Each screen that can be opened on its own, at two sizes: no control
    // that is shown sticks out of the client area.
    void everyControlIsWhole_data() {
        QTest::addColumn<QString>("size");
        QTest::newRow("100 %") << "100";
        QTest::newRow("150 %") << "150";
    }
    void everyControlIsWhole() {
        QFETCH(QString, size);
        setSize(size.toLatin1().constData());
        openStart();
        app->dialogs.answers.enqueue(false);
        int checked = 0;
        for (int i = 0; i < ScreenId::count; ++i) {
            const ScreenId id = ScreenId::at(i);
            if (id.kind() == ScreenId::Start || id.kind() == ScreenId::WhoPlays)
                continue;
            app->screens.open(id);
            app->settle();
            // Every visible window is checked, not only the screen just opened, because other
            // windows may be shown beside it; checked counts windows, so it can grow by more than
            // one per screen.
            for (int k = 0; k < ScreenId::count; ++k) {
                ScreenWindow *w = window(ScreenId::at(k));
                if (!w || !w->isVisible())
                    continue;
                ++checked;
                QWidget *client = w->client();
                for (QWidget *c : client->findChildren<QWidget *>()) {
                    // Hidden controls and child windows are skipped; each rectangle is mapped into
                    // client coordinates because a control may sit inside a frame or other
                    // container.
                    if (!c->isVisibleTo(client) || c->isWindow())
                        continue;
                    const QRect shown(c->mapTo(client, QPoint()), c->size());
                    QVERIFY2(client->rect().contains(shown),
                             qPrintable(w->objectName() + QLatin1Char(' ') + c->objectName()));
                }
            }
            if (id != ScreenId(ScreenId::Start))
                app->screens.unload(id);
            app->settle();
        }
        // Guards against a run that examined almost nothing, such as one where screens failed to
        // open.
        QVERIFY(checked > 15);
    }

    void nextScreenOpensWhereTheLastStood() {
        openStart();
        ScreenWindow *start = window(ScreenId::Start);
        // Settled before the centre is read, so the moved position is the one recorded.
        start->move(500, 200);
        app->settle();
        const QPoint centre = start->frameGeometry().center();
        openGame();
        // The game window is placed with its frame centred where the start window last stood, not
        // at a default position.
        QCOMPARE(window(ScreenId::game(Language::German, 1))->frameGeometry().center(), centre);
    }

    // The projector: 200 % does not fit on it, so the largest that does;
    // the setting stays for the room's monitor.
    void largestFittingSizeOnTheMonitorItIsOn() {
        setSize("200");
        openStart();
        ScreenWindow *start = window(ScreenId::Start);
        // On the 1920 x 1080 room monitor 200 % fits, so the start window gets exactly 2.0.
        QCOMPARE(twips::scaleOf(start), 2.0);
        // Twenty pixels inside the projector's top-left corner, so the start window now belongs to
        // the projector.
        start->move(monitor(1)->geometry().topLeft() + QPoint(20, 20));
        app->settle();
        openGame();
        ScreenWindow *game = window(ScreenId::game(Language::German, 1));
        QCOMPARE(game->screen(), monitor(1));
        const double factor = twips::scaleOf(game);
        // Between 1.0 and 1.3: the factors row for 200 % in a 1024 x 728 room gives 1.2113, and
        // the frame must also lie inside the projector's available area.
        QVERIFY2(factor > 1.0 && factor < 1.3, qPrintable(QString::number(factor)));
        QVERIFY(monitor(1)->availableGeometry().contains(game->frameGeometry()));
        // The fitted factor is applied to the window only; the stored setting remains 200.
        QCOMPARE(app->settings.value(QStringLiteral("scale")).toString(), QStringLiteral("200"));
    }

    // At 150 % the level's pictures are decoded for the boxes they are shown
    // in, not at 100 % and enlarged.
    void picturesAreDecodedForTheirBoxes() {
        // A fixture of its own, made with 25, replaces the one from init.
        app = std::make_unique<ProgramFixture>(25);
        // The program's own letters, as the library ships them.
        const QString own = QStringLiteral(TF_SOURCE_DIR "/resources/letters");
        const QString letters = app->root() + QStringLiteral("/Pics/Buchstaben/");
        // Each shipped letter picture replaces the fixture's file of the same name; QFile::copy
        // does not overwrite an existing file, hence the remove first.
        for (const QString &file : QDir(own).entryList(QDir::Files)) {
            QFile::remove(letters + file);
            QVERIFY(QFile::copy(own + "/" + file, letters + file));
        }
        // A 1200 x 900 picture named Aaa, larger than the boxes it is shown in, so decoding down
        // to each box can be checked.
        QVERIFY(picturetree::writeImage(
            app->root() + QStringLiteral("/Pics/BilderD/Level1/Aaa.jpg"), QSize(1200, 900)));
        setSize("150");
        openStart();
        openGame();
        const ScreenId gameId = ScreenId::game(Language::German, 1);
        const Level *level = app->screens.get<GameScreen>(gameId)->level();
        int aaa = 0;
        // Finds the slot whose word is Aaa, so that picture can be clicked.
        while (level->word(aaa) != QStringLiteral("Aaa"))
            ++aaa;
        QTest::mouseClick(control(gameId, twips::arrayName(QStringLiteral("img"), aaa)),
                          Qt::LeftButton);
        auto *big = control<ImageBox>(gameId, QStringLiteral("Imgbig"));
        // At 150 % the big box is 422 x 398; the 4:3 picture is fitted to the box width, 422 × 900
        // / 1200 = 316.5, which comes out as 316 rows.
        QCOMPARE(big->size(), QSize(422, 398));
        // Shown whole: as wide as the box.
        QCOMPARE(big->picture()->size(), QSize(422, 316));
        auto *tile = control<ImageBox>(gameId, twips::arrayName(QStringLiteral("imgbuchstabe"), 0));
        QCOMPARE(tile->size(), QSize(74, 74));
        // The tile's picture has exactly the box's pixel size, so it was decoded at 74 x 74 rather
        // than scaled up from a smaller one.
        QCOMPARE(tile->picture()->size(), tile->size());
    }

    void sizeMenuAppliesAtOnceAndIsKept() {
        openStart();
        ScreenWindow *start = window(ScreenId::Start);
        // 100 % is the checked entry before any size has been chosen.
        QVERIFY(entry(QStringLiteral("Groesse100"))->isChecked());
        const QPoint centre = start->frameGeometry().center();
        entry(QStringLiteral("Groesse125"))->trigger();
        app->settle();
        QCOMPARE(app->settings.value(QStringLiteral("scale")).toString(), QStringLiteral("125"));
        // The menu change resizes the open window at once; 674 x 555 is its client at 125 %, and
        // its centre may move by one pixel through rounding.
        QCOMPARE(start->client()->size(), QSize(674, 555));
        QCOMPARE(control(ScreenId::Start, QStringLiteral("cmdDeutsch"))->font().pointSizeF(),
                 8.25 * 1.25);
        QVERIFY((start->frameGeometry().center() - centre).manhattanLength() <= 1);
        entry(QStringLiteral("GroesseAnpassen"))->trigger();
        app->settle();
        QCOMPARE(app->settings.value(QStringLiteral("scale")).toString(), QStringLiteral("fit"));
        // With fit, the start client grows past 900 pixels on the 1080-pixel room monitor.
        QVERIFY(start->client()->height() > 900);
        // Every screen follows, and a program started anew reads it back.
        openGame();
        QVERIFY(window(ScreenId::game(Language::German, 1))->client()->height() > 900);
        // Fit is stored as percent 100 with fit set, the same value the setting test expects for
        // the text fit.
        QCOMPARE(ViewSize::read(app->settings), (ViewSize{100, true}));
    }

    // The keyboard's frame stays around its picture when the size changes.
    void keyboardFrameFollowsTheSize() {
        openStart();
        openGame();
        const ScreenId game = ScreenId::game(Language::German, 1);
        // The right arrow brings the keyboard frame up around the picture img(1).
        QTest::keyClick(window(game), Qt::Key_Right);
        QWidget *frame = control(game, QStringLiteral("fraTastaturfokus"));
        QVERIFY(frame->isVisible());
        const auto around = [&] {
            const QRect picture = control(game, QStringLiteral("img(1)"))->geometry();
            const QRect drawn = frame->geometry();
            // The frame must hold the picture and be at most 8 pixels larger in each direction, a
            // margin that has to hold at both sizes.
            return drawn.contains(picture) && drawn.width() - picture.width() <= 8 &&
                   drawn.height() - picture.height() <= 8;
        };
        QVERIFY(around());
        setSize("150");
        app->settle();
        // A width of 158 confirms the size change reached the game screen before the frame is
        // checked again.
        QCOMPARE(control(game, QStringLiteral("img(1)"))->width(), 158);
        QVERIFY(around());
    }

    void fullScreenCarriesOverAndEscapeLeavesIt() {
        openStart();
        ScreenWindow *start = window(ScreenId::Start);
        const QPoint centre = start->frameGeometry().center();
        // F11 switches to full screen and checks the Vollbild menu entry along with it.
        QTest::keyClick(start, Qt::Key_F11);
        app->settle();
        QVERIFY(start->isFullScreen());
        QVERIFY(entry(QStringLiteral("Vollbild"))->isChecked());
        QCOMPARE(start->geometry(), monitor(0)->geometry());
        // Centred, the layout as large as the screen allows below the menu bar.
        QWidget *client = start->client();
        const QRect shown(client->mapTo(start, QPoint()), client->size());
        // The 2-pixel slack allows for rounding of the scaled client; the centre x of 960 is half
        // of 1920.
        QVERIFY(shown.height() >= 1080 - start->menuWidget()->height() - 2);
        QVERIFY(qAbs(shown.center().x() - 960) <= 1);

        openGame();
        const ScreenId gameId = ScreenId::game(Language::German, 1);
        ScreenWindow *game = window(gameId);
        QVERIFY(game->isFullScreen());
        // The game opened next is also full screen, with at least 0.95 × 1080 = 1026 pixels of
        // client height.
        QVERIFY(game->client()->height() >= 0.95 * 1080);
        // Escape gives up a picture in a turn, and stays in full screen.
        auto *g = app->screens.get<GameScreen>(gameId);
        QTest::mouseClick(control(gameId, QStringLiteral("img(0)")), Qt::LeftButton);
        QVERIFY(g->level()->inTurn());
        // The first Escape ends the turn and leaves full screen alone.
        QTest::keyClick(game, Qt::Key_Escape);
        QVERIFY(!g->level()->inTurn());
        QVERIFY(game->isFullScreen());
        // Outside a turn it means nothing else: it leaves full screen.
        QTest::keyClick(game, Qt::Key_Escape);
        app->settle();
        // Leaving full screen on the game turns it off for the screens as a whole, and the window
        // returns, centred where the start window stood, at scale 1.0.
        QVERIFY(!game->isFullScreen());
        QVERIFY(!app->screens.isFullScreen());
        QCOMPARE(game->frameGeometry().center(), centre);
        QCOMPARE(twips::scaleOf(game), 1.0);
    }
};

QTEST_MAIN(TestScreenSize)
#include "test_screensize.moc"
