/*
 * Tests the game-over screens of both languages. The tests check which button Enter presses, that
 * going back unloads only the game-over screen, and that ending waits while an independent screen
 * stays open. They also check that resizing leaves the layout alone and that the letter pictures
 * spell the heading. init registers the start screen, a stub instructions screen and the result
 * screens, then shows the start screen. After each click or key press, TestApp::settle lets queued
 * work run before the loaded states and app->ended are checked.
 */
#include "stubscreens.h"
#include "testapp.h"

#include "app/art.h"
#include "app/screens.h"
#include "app/twips.h"
#include "program/startscreen.h"
#include "results/resultscreens.h"

#include <QPushButton>
#include <QtTest>

#include <algorithm>

class TestGameOver : public QObject {
    Q_OBJECT

    std::unique_ptr<TestApp> app;

    Screen *screen(ScreenId id) { return app->screens.instance(id); }
    QPushButton *button(ScreenId id, const char *name) {
        return screen(id)->control<QPushButton>(QString::fromLatin1(name));
    }

private Q_SLOTS:
    void init() {
        app = std::make_unique<TestApp>();
        app->screens.registerScreen(ScreenId::Start,
                                    [](Screens &s) { return std::make_unique<StartScreen>(s); });
        app->screens.registerScreen(ScreenId::GameInstructions, [](Screens &s) {
            return std::make_unique<StubScreen>(s, ScreenId::GameInstructions);
        });
        registerResultScreens(app->screens);
        QVERIFY(app->screens.show(ScreenId::Start));
    }

    // Enter presses whichever button has tab index 0, which differs.
    void enterPressesTheFirstButton_data() {
        QTest::addColumn<ScreenId>("id");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<bool>("programEnds");
        // On the German screen the first button ends the program; on the English screen it goes
        // back to the start.
        QTest::newRow("German: Spiel beenden")
            << ScreenId::gameOver(Language::German) << "cmdende" << true;
        QTest::newRow("English: Back to the beginning")
            << ScreenId::gameOver(Language::English) << "cmdanfang" << false;
    }
    void enterPressesTheFirstButton() {
        QFETCH(ScreenId, id);
        QFETCH(QString, focused);
        QFETCH(bool, programEnds);
        QVERIFY(app->screens.show(id));
        QWidget *focus = screen(id)->window()->focusWidget();
        QVERIFY(focus);
        QCOMPARE(focus->objectName(), focused);

        QTest::keyClick(focus, Qt::Key_Return);
        TestApp::settle();
        QVERIFY(!app->screens.isLoaded(id));
        // The start screen stays loaded only when the program does not end.
        QCOMPARE(app->screens.isLoaded(ScreenId::Start), !programEnds);
        QCOMPARE(app->ended, programEnds);
    }

    void backLeavesOnlyItself_data() {
        QTest::addColumn<ScreenId>("id");
        QTest::newRow("frmspielende") << ScreenId::gameOver(Language::German);
        QTest::newRow("frmGameOver") << ScreenId::gameOver(Language::English);
    }
    void backLeavesOnlyItself() {
        QFETCH(ScreenId, id);
        QVERIFY(app->screens.show(id));
        button(id, "cmdanfang")->click();
        TestApp::settle();
        QVERIFY(!app->screens.isLoaded(id));
        QVERIFY(app->screens.isVisible(ScreenId::Start));
        QVERIFY(!app->ended);
    }

    // With the instructions stub open, ending unloads the start and game-over screens but does not
    // end the program. It ends once the last independent screen is unloaded.
    void endWaitsForAnIndependentScreen() {
        QVERIFY(app->screens.show(ScreenId::GameInstructions));
        QVERIFY(app->screens.show(ScreenId::gameOver(Language::English)));
        button(ScreenId::gameOver(Language::English), "cmdende")->click();
        TestApp::settle();
        QVERIFY(!app->screens.isLoaded(ScreenId::Start));
        QVERIFY(!app->screens.isLoaded(ScreenId::gameOver(Language::English)));
        QVERIFY(!app->ended);
        app->screens.unload(ScreenId::GameInstructions);
        TestApp::settle();
        QVERIFY(app->ended);
    }

    void resizingMovesNothing() {
        QVERIFY(app->screens.show(ScreenId::gameOver(Language::German)));
        ScreenWindow *w = screen(ScreenId::gameOver(Language::German))->window();
        // The window can be resized, yet the buttons keep their place whether it grows or shrinks
        // to 300 × 200.
        QCOMPARE(w->border(), ScreenWindow::Border::Sizable);
        QWidget *ende = button(ScreenId::gameOver(Language::German), "cmdende");
        const QRect before = ende->geometry();
        w->resize(w->size() + QSize(200, 150));
        TestApp::settle();
        QCOMPARE(ende->geometry(), before);
        w->resize(300, 200);
        TestApp::settle();
        QCOMPARE(ende->geometry(), before);
    }

    // The letter pictures, read row by row, spell the heading.
    void lettersSpellTheHeading_data() {
        QTest::addColumn<ScreenId>("id");
        QTest::addColumn<QString>("heading");
        QTest::newRow("German") << ScreenId::gameOver(Language::German) << "SPIEL BEENDET";
        QTest::newRow("English") << ScreenId::gameOver(Language::English) << "GAME OVER";
    }
    void lettersSpellTheHeading() {
        QFETCH(ScreenId, id);
        QFETCH(QString, heading);
        QVERIFY(app->screens.show(id));
        QList<ImageBox *> letters;
        // Every image box except Image1 is taken as a letter.
        for (ImageBox *image : screen(id)->window()->findChildren<ImageBox *>()) {
            if (image->objectName() != QLatin1String("Image1"))
                letters << image;
        }
        // Sorting by top and then by left puts the letters in reading order, row by row.
        std::sort(letters.begin(), letters.end(), [](ImageBox *a, ImageBox *b) {
            return std::make_pair(twips::top(a), twips::left(a)) <
                   std::make_pair(twips::top(b), twips::left(b));
        });
        QString read;
        int row = twips::top(letters.first());
        for (ImageBox *image : letters) {
            // A change of row becomes a space between words.
            if (twips::top(image) != row)
                read += QLatin1Char(' ');
            row = twips::top(image);
            // Every letter box measures 615 × 615 twips.
            QCOMPARE(twips::rect(image).size(), QSize(615, 615));
            for (QChar c = QLatin1Char('A'); c <= QLatin1Char('Z'); c = QChar(c.unicode() + 1)) {
                const QString art = QStringLiteral("letters/%1.gif").arg(c.toLower());
                // A box reads as a letter only when its picture equals that letter's art at the
                // box's device-pixel size. A box that matches no letter adds nothing, so the final
                // comparison fails.
                if (image->picture() ==
                    art::byLayoutName(art, image->size() * image->devicePixelRatioF()))
                    read += c;
            }
        }
        QCOMPARE(read, heading);
    }
};

QTEST_MAIN(TestGameOver)
#include "test_gameover.moc"
