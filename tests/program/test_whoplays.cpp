/*
 * Tests the Wer spielt? chooser that stands between the intro and the start screen. The fixture's
 * results service supplies class lists and answers, the class list is read on a worker pool, and
 * finishReads waits for those pools before the shown state is checked. The tests cover the sorted,
 * de-duplicated and capped name buttons, the class chooser, and choosing a child by mouse and
 * keys. They also cover a practice round of hard words, the read staying off the window thread, an
 * unreachable or hanging classes folder with and without a kept list, and a damaged list read by a
 * real ResultsRecorder.
 */
#include "programfixture.h"

#include "classroom/resultsrecorder.h"
#include "game/gamescreen.h"
#include "picturetree.h"
#include "program/startscreen.h"
#include "workers/pools.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include "app/imagebox.h"

namespace {
// Collects the texts of the buttons cmdKind(0) to cmdKind(31) in index order, skipping missing and
// hidden ones; isHidden asks about the button's own state, whatever its window's.
QStringList shownNames(Screen *screen) {
    QStringList names;
    for (int k = 0; k < 32; ++k) {
        auto *b = screen->control<QPushButton>(QStringLiteral("cmdKind(%1)").arg(k));
        if (b && !b->isHidden())
            names << b->text();
    }
    return names;
}
} // namespace

class TestWhoPlays : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFixture> app;

    Screen *whoPlays() { return app->screens.instance(ScreenId::WhoPlays); }
    Screen *start() { return app->screens.instance(ScreenId::Start); }
    // The same scan as shownNames, returning the first shown button with that exact text, or null
    // when none matches.
    QPushButton *nameButton(const QString &name) {
        for (int k = 0; k < 32; ++k) {
            auto *b = whoPlays()->control<QPushButton>(QStringLiteral("cmdKind(%1)").arg(k));
            if (b && !b->isHidden() && b->text() == name)
                return b;
        }
        return nullptr;
    }
    // Fills the fake service's list class by class, then marks it as existing so the program takes
    // the path with the chooser.
    void classList(const QList<QPair<QString, QStringList>> &classes) {
        for (const auto &[name, children] : classes)
            app->results.list.addChildren(name, children);
        app->results.exists = true;
    }
    // As the intro leaves: the start screen, or "Wer spielt?" before it,
    // once the class list is read.
    void leaveIntro() {
        // Finishing the reads here means every check after leaveIntro sees either the chooser or
        // the start screen already in place.
        app->screens.open(ScreenId::Start);
        finishReads();
    }

    // Lena's answers: each of `missed` German words once wrong.
    void missedWords(const QStringList &missed) {
        for (const QString &word : missed) {
            AnswerRecord a;
            a.who = {QStringLiteral("id-lena"), QStringLiteral("3b")};
            a.where = {QStringLiteral("de"), Played::Kind::Level, 1};
            a.atMs = app->clock.wall;
            a.word = word;
            app->results.answers.append(a);
        }
    }
    void startAs(const Player &player) {
        // Opens the start screen directly for the given player, without passing through the
        // chooser.
        app->screens.open(ScreenId::Start, player);
        TestApp::settle();
    }
    // Until the reads on worker threads are done and their results shown.
    static void finishReads() {
        // Fails the test if the pool work is not done within 20 seconds.
        QVERIFY(pools::waitForAll(QDeadlineTimer(20000)));
        TestApp::settle();
    }
    QPushButton *hardWordsButton() {
        return start()->control<QPushButton>(QStringLiteral("cmdSchwereWoerter"));
    }

private Q_SLOTS:
    void init() { app = std::make_unique<ProgramFixture>(); }
    void cleanup() {
        app.reset();
        // Settles once more after the fixture is destroyed, before the next test's init.
        TestApp::settle();
    }

    void withoutClassListNothingChanges() {
        leaveIntro();
        QVERIFY(app->screens.isVisible(ScreenId::Start));
        QVERIFY(!app->screens.isLoaded(ScreenId::WhoPlays));
        QCOMPARE(start()->window()->windowTitle(), QStringLiteral("Tintenfunkel"));
        QVERIFY(!start()->control<QAction>(QStringLiteral("AnderesKind")));
    }

    // The names in alphabetical order, a name given twice told apart; a
    // class chooser only where there are several classes; at most 32.
    void namesOfTheChosenClass() {
        QStringList many;
        // Forty zero-padded names, so alphabetical order equals numeric order and Kind 00 comes
        // first; the class holds more names than the 32 buttons.
        for (int i = 0; i < 40; ++i)
            many << QStringLiteral("Kind %1").arg(i, 2, 10, QLatin1Char('0'));
        classList({{QStringLiteral("3b"),
                    {QStringLiteral("Zoë"), QStringLiteral("Lena"), QStringLiteral("Özlem"),
                     QStringLiteral("Ђорђе"), QStringLiteral("Lena")}},
                   {QStringLiteral("4a"), many}});
        // "Lena" twice in one import is one child; a second Lena comes from
        // the teacher's list.
        app->results.list.classes[0].children.append(
            {QStringLiteral("id-2"), QStringLiteral("Lena")});
        leaveIntro();
        QVERIFY(app->screens.isVisible(ScreenId::WhoPlays));
        QVERIFY(!app->screens.isLoaded(ScreenId::Start));
        QCOMPARE(whoPlays()->window()->windowTitle(), QStringLiteral("Wer spielt?"));
        // Sorted by letters rather than by code points: Özlem comes before Zoë, the Cyrillic name
        // comes last, and the second Lena is shown as Lena (2).
        QCOMPARE(
            shownNames(whoPlays()),
            (QStringList{QStringLiteral("Lena"), QStringLiteral("Lena (2)"),
                         QStringLiteral("Özlem"), QStringLiteral("Zoë"), QStringLiteral("Ђорђе")}));
        auto *classes = whoPlays()->control<QComboBox>(QStringLiteral("cboKlasse"));
        QVERIFY(!classes->isHidden());
        // Switching to 4a logs that only 32 of the 40 names are shown; ignoreMessage must be set
        // before the change that logs it.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("32 von 40")));
        classes->setCurrentIndex(1);
        QCOMPARE(shownNames(whoPlays()).size(), 32);
        QCOMPARE(shownNames(whoPlays()).first(), QStringLiteral("Kind 00"));
        // The guest button stays on show even with all 32 name buttons in use.
        QVERIFY(!whoPlays()->control<QPushButton>(QStringLiteral("cmdGast"))->isHidden());
        // The class chosen last comes first next time.
        app->screens.unload(ScreenId::WhoPlays);
        // Reopening the chooser reads the list again, and the class 4a chosen before is
        // preselected.
        app->screens.open(ScreenId::WhoPlays);
        finishReads();
        QCOMPARE(whoPlays()->control<QComboBox>(QStringLiteral("cboKlasse"))->currentText(),
                 QStringLiteral("4a"));
    }

    // A name opens the start screen for that child: its title, its games
    // recorded under its id; "Anderes Kind" asks again; a guest plays
    // unnamed.
    void chosenChildPlays() {
        classList({{QStringLiteral("3b"), {QStringLiteral("Lena"), QStringLiteral("Max")}}});
        // The id is taken from the list itself, so the recorded answer can be compared with it.
        const QString lena = app->results.list.classes[0].children[0].id;
        leaveIntro();
        nameButton(QStringLiteral("Lena"))->click();
        TestApp::settle();
        QVERIFY(!app->screens.isLoaded(ScreenId::WhoPlays));
        QVERIFY(app->screens.isVisible(ScreenId::Start));
        QCOMPARE(start()->window()->windowTitle(), QStringLiteral("Tintenfunkel – Lena"));

        start()->control<QPushButton>(QStringLiteral("cmdDeutsch"))->click();
        TestApp::waitForLevelLoads();
        Screen *game = app->screens.instance(ScreenId::game(Language::German, 1));
        QVERIFY(game && game->isLoaded());
        // Opening a picture and going back with cmdzurück records exactly one answer, which must
        // carry Lena's id and class 3b.
        QTest::mouseClick(game->control<QWidget>(QStringLiteral("img(0)")), Qt::LeftButton);
        game->control<QPushButton>(QStringLiteral("cmdzurück"))->click();
        QCOMPARE(app->results.answers.size(), 1);
        QCOMPARE(app->results.answers[0].who.childId, lena);
        QCOMPARE(app->results.answers[0].who.className, QStringLiteral("3b"));

        // Anderes Kind unloads the start screen and shows the chooser again, and the program does
        // not end although the start window is gone.
        start()->control<QAction>(QStringLiteral("AnderesKind"))->trigger();
        finishReads();
        QVERIFY(app->screens.isVisible(ScreenId::WhoPlays));
        QVERIFY(!app->screens.isLoaded(ScreenId::Start));
        QVERIFY(!app->ended);
        // A guest has no name, so the title is the bare program name.
        whoPlays()->control<QPushButton>(QStringLiteral("cmdGast"))->click();
        TestApp::settle();
        QCOMPARE(start()->window()->windowTitle(), QStringLiteral("Tintenfunkel"));
    }

    // Arrows walk the names, a typed letter jumps to the next name with it,
    // Enter chooses.
    void keysChooseAName() {
        classList({{QStringLiteral("3b"),
                    {QStringLiteral("Anna"), QStringLiteral("Ben"), QStringLiteral("Bea"),
                     QStringLiteral("Carl"), QStringLiteral("Özlem")}}});
        leaveIntro();
        QWidget *w = whoPlays()->window();
        const auto focused = [&] {
            auto *b = qobject_cast<QPushButton *>(w->focusWidget());
            return b ? b->text() : QString();
        };
        // The sorted order is Anna, Bea, Ben, Carl, Özlem, and the first name starts with the
        // focus.
        QCOMPARE(focused(), QStringLiteral("Anna"));
        QTest::keyClick(w, Qt::Key_Right);
        QCOMPARE(focused(), QStringLiteral("Bea"));
        // Left goes back to Anna; Down from there lands on Özlem, the fifth name, and a further
        // Down reaches the Gast button.
        QTest::keyClick(w, Qt::Key_Left);
        QTest::keyClick(w, Qt::Key_Down);
        QCOMPARE(focused(), QStringLiteral("Özlem"));
        QTest::keyClick(w, Qt::Key_Down);
        QCOMPARE(focused(), QStringLiteral("Gast"));
        QTest::keyClick(w, Qt::Key_Up);
        QCOMPARE(focused(), QStringLiteral("Özlem"));
        // A typed letter searches forward from the focus and wraps round: from Özlem, b finds Bea,
        // and b again finds Ben.
        QTest::keyClicks(w, QStringLiteral("b"));
        QCOMPARE(focused(), QStringLiteral("Bea"));
        QTest::keyClicks(w, QStringLiteral("b"));
        QCOMPARE(focused(), QStringLiteral("Ben"));
        // Sent with its text ö, so the jump goes by the typed character, which matches the first
        // letter of Özlem.
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_Odiaeresis, QStringLiteral("ö"),
                            Qt::NoModifier);
        QCOMPARE(focused(), QStringLiteral("Özlem"));
        QTest::keyClick(w, Qt::Key_Return);
        TestApp::settle();
        QCOMPARE(start()->window()->windowTitle(), QStringLiteral("Tintenfunkel – Özlem"));
    }

    // Five hard words make the offer; the round plays them, and its
    // answers go to the results as practice.
    void hardWordsRound() {
        // Four missed words are below the offer threshold and six are above it; the button then
        // shows the count.
        const QStringList words = picturetree::words(30).mid(0, 6);
        const Player lena{QStringLiteral("id-lena"), QStringLiteral("Lena"), QStringLiteral("3b")};
        missedWords(words.mid(0, 4));
        startAs(lena);
        // The offer comes from a read on a worker: once it is done, none.
        finishReads();
        QVERIFY(hardWordsButton()->isHidden());
        // Unloading the start screen makes the next startAs build it anew and read the hard words
        // again.
        app->screens.unload(ScreenId::Start);

        missedWords(words.mid(4));
        startAs(lena);
        QTRY_VERIFY(!hardWordsButton()->isHidden());
        QCOMPARE(hardWordsButton()->text(), QStringLiteral("Meine schweren Wörter (6)"));
        hardWordsButton()->click();
        TestApp::waitForLevelLoads();
        QVERIFY(app->screens.isVisible(ScreenId::Practice));
        auto *round = dynamic_cast<GameScreen *>(app->screens.instance(ScreenId::Practice));
        QStringList played;
        for (int slot = 0; slot < Level::slotCount; ++slot) {
            if (round->level()->hasPicture(slot))
                played << round->level()->word(slot);
        }
        // Sorted before comparing, so the check holds only if words already comes back in sorted
        // order.
        played.sort();
        QCOMPARE(played, words);

        app->results.answers.clear();
        QTest::mouseClick(round->control<ImageBox>(QStringLiteral("img(0)")), Qt::LeftButton);
        const QString target = round->level()->targetWord();
        // Spells the target by clicking, for each letter, the first tile on show whose letter
        // matches it.
        for (const QChar c : target) {
            for (int k = 0; k < Level::tileCount; ++k) {
                auto *tile = round->control<ImageBox>(QStringLiteral("imgbuchstabe(%1)").arg(k));
                if (!tile->isHidden() && round->level()->tileLetter(k) == QString(c)) {
                    QTest::mouseClick(tile, Qt::LeftButton);
                    break;
                }
            }
        }
        // Checking records a single right answer for the target, filed under Practice rather than
        // under a level.
        round->control<QPushButton>(QStringLiteral("cmdPrüfen"))->click();
        QCOMPARE(app->results.answers.size(), 1);
        QCOMPARE(app->results.answers[0].word, target);
        QVERIFY(app->results.answers[0].right);
        QCOMPARE(app->results.answers[0].where.kind, Played::Kind::Practice);
        app->screens.endProgram();
    }

    void noOfferForAGuest() {
        // Lena's misses are recorded, but the default Player, a guest, gets no offer.
        missedWords(picturetree::words(30).mid(0, 8));
        startAs(Player());
        finishReads();
        QVERIFY(hardWordsButton()->isHidden());
    }

    // The list is read on a worker: the window thread goes on meanwhile,
    // and the hidden screen keeps the program until the names are there.
    void theListIsReadOffTheWindowThread() {
        classList({{QStringLiteral("3b"), {QStringLiteral("Lena")}}});
        // Each read now takes 300 ms, so an open that returns sooner cannot have read on the
        // window thread.
        app->results.delayMs = 300;
        QElapsedTimer clock;
        clock.start();
        app->screens.open(ScreenId::Start);
        QVERIFY(clock.elapsed() < 300);
        TestApp::settle();
        // Settling alone does not wait out the 300 ms read, so the chooser is loaded yet still
        // hidden at this point.
        QVERIFY(!app->ended);
        QVERIFY(app->screens.isLoaded(ScreenId::WhoPlays));
        QVERIFY(!app->screens.isVisible(ScreenId::WhoPlays));
        finishReads();
        QVERIFY(app->screens.isVisible(ScreenId::WhoPlays));
        QCOMPARE(shownNames(whoPlays()), QStringList{QStringLiteral("Lena")});
    }

    // While the classes folder cannot be reached, the list kept from
    // before is shown with a line that the results follow; without one
    // the child plays as a guest, and the start screen and the log say why.
    // The same after "Anderes Kind".
    void anOutage_data() {
        QTest::addColumn<bool>("kept");
        QTest::addColumn<bool>("otherChild");
        QTest::newRow("kept list") << true << false;
        QTest::newRow("nothing kept") << false << false;
        QTest::newRow("kept list, another child") << true << true;
        QTest::newRow("nothing kept, another child") << false << true;
    }
    void anOutage() {
        QFETCH(bool, kept);
        QFETCH(bool, otherChild);
        // The folder path appears both in the expected log line and in the guest note.
        const QString folder = QStringLiteral("/srv/schule/Klassen");
        classList({{QStringLiteral("3b"), {QStringLiteral("Lena"), QStringLiteral("Max")}}});
        // For another child, Lena is chosen first while the folder still answers, so the outage
        // hits the read after Anderes Kind.
        if (otherChild) {
            leaveIntro();
            nameButton(QStringLiteral("Lena"))->click();
            TestApp::settle();
        }
        // The outage is switched on only now, after any first read.
        app->results.unreachable = folder;
        app->results.fromCache = kept;
        // The expected log line differs by case, kept list or guest play; the period is escaped
        // for the regular expression.
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(QStringLiteral("Der Ordner der Klassenliste „/srv/schule/Klassen“ "
                                              "ist nicht erreichbar\\. ") +
                               (kept ? QStringLiteral("Gezeigt wird die zuletzt gelesene")
                                     : QStringLiteral("Es wird als Gast gespielt"))));
        if (otherChild) {
            start()->control<QAction>(QStringLiteral("AnderesKind"))->trigger();
            finishReads();
        } else {
            leaveIntro();
        }
        // A kept list shows the chooser with a note that results are saved later; without one the
        // child lands on the start screen as a guest, and the note is shown there.
        if (kept) {
            QVERIFY(app->screens.isVisible(ScreenId::WhoPlays));
            QCOMPARE(shownNames(whoPlays()), (QStringList{"Lena", "Max"}));
            auto *note = whoPlays()->control<QLabel>(QStringLiteral("lblHinweis"));
            QVERIFY(note->isVisible());
            QCOMPARE(note->text(), QStringLiteral("Ergebnisse werden gespeichert, sobald der "
                                                  "Ordner wieder erreichbar ist"));
        } else {
            QVERIFY(app->screens.isVisible(ScreenId::Start));
            QVERIFY(!app->screens.isLoaded(ScreenId::WhoPlays));
            auto *note = start()->control<QLabel>(QStringLiteral("lblHinweis"));
            QVERIFY(note && note->isVisible());
            QCOMPARE(note->text(), QStringLiteral("Der Ordner der Klassenliste „%1“ ist nicht "
                                                  "erreichbar. Es wird als Gast gespielt.")
                                       .arg(folder));
        }
    }

    // A share that does not answer for seconds: the kept list comes first,
    // while the read still hangs.
    void aShareThatHangsShowsTheKeptList() {
        classList({{QStringLiteral("3b"), {QStringLiteral("Lena")}}});
        app->results.unreachable = QStringLiteral("/srv/schule/Klassen");
        app->results.fromCache = true;
        // 6000 ms is longer than the 5000 ms wait below, so the chooser appearing in time proves
        // it did not wait for the read.
        app->results.delayMs = 6000;
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(QStringLiteral("Gezeigt wird die zuletzt gelesene")));
        app->screens.open(ScreenId::Start);
        QTRY_VERIFY_WITH_TIMEOUT(app->screens.isVisible(ScreenId::WhoPlays), 5000);
        // A zero deadline only asks whether the pools are idle; false means the hanging read is
        // still running.
        QVERIFY(!pools::waitForAll(QDeadlineTimer(0)));
        QVERIFY(whoPlays()->control<QLabel>(QStringLiteral("lblHinweis"))->isVisible());
        QCOMPARE(shownNames(whoPlays()), QStringList{QStringLiteral("Lena")});
        // The read that comes back late changes nothing.
        finishReads();
        QVERIFY(app->screens.isVisible(ScreenId::WhoPlays));
    }

    // Where the folder answers, no note on either screen.
    void noNoteWhereTheFolderAnswers() {
        classList({{QStringLiteral("3b"), {QStringLiteral("Lena")}}});
        leaveIntro();
        QVERIFY(whoPlays()->control<QLabel>(QStringLiteral("lblHinweis"))->isHidden());
        nameButton(QStringLiteral("Lena"))->click();
        TestApp::settle();
        // The start screen then has no lblHinweis at all, not merely a hidden one.
        QVERIFY(!start()->control<QLabel>(QStringLiteral("lblHinweis")));
    }

    // A class list that is damaged is said in the log; what can be read of
    // it is shown, and where nothing can, the game starts as before.
    void badClassList_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("names");
        // Text that is not JSON yields no names and the start screen; in the second row Max has no
        // id and is dropped, while Lena stays.
        QTest::newRow("not a list") << QByteArray("Lena, Max") << QStringList();
        QTest::newRow("one entry broken")
            << QByteArray(R"({"format": 1, "classes": [{"name": "3b", "children": [
                 {"id": "a", "name": "Lena"}, {"name": "Max"}]}]})")
            << QStringList{QStringLiteral("Lena")};
    }
    void badClassList() {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, names);
        const QString classes = app->root() + QStringLiteral("/Klassen");
        // A real recorder on directories under the fixture's root takes the place of the fake
        // service for this test only.
        ResultsRecorder recorder({app->root() + QStringLiteral("/Ergebnisse"),
                                  app->root() + QStringLiteral("/lokal"), QStringLiteral("raum1"),
                                  QStringLiteral("kind"), classes});
        app->services.results = &recorder;
        QVERIFY(QDir().mkpath(classes));
        QFile file(classes + QStringLiteral("/Klassenliste.json"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        // Both rows log a warning beginning with Klassenliste: .
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Klassenliste: ")));
        leaveIntro();
        if (names.isEmpty()) {
            QVERIFY(app->screens.isVisible(ScreenId::Start));
        } else {
            QVERIFY(app->screens.isVisible(ScreenId::WhoPlays));
            QCOMPARE(shownNames(whoPlays()), names);
        }
        // The program is ended and the fake service put back before the local recorder goes out of
        // scope.
        app->screens.endProgram();
        app->services.results = &app->results;
    }
};

QTEST_MAIN(TestWhoPlays)
#include "test_whoplays.moc"
