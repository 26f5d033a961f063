#include "programfixture.h"

#include "app/imagebox.h"
#include "classroom/resultsrecorder.h"
#include "game/gamescreen.h"
#include "workers/pools.h"

#include <QAtomicInt>
#include <QDir>
#include <QPushButton>
#include <QThreadPool>
#include <QtTest>

namespace {
// The real recorder, whose merged read maps over the published copies;
// counts the reads, so the test knows the start screen looked.
class CountingRecorder : public ResultsRecorder {
public:
    using ResultsRecorder::ResultsRecorder;
    MergedResults readChild(const QString &childId) override {
        reads.fetchAndAddRelaxed(1);
        return ResultsRecorder::readChild(childId);
    }
    QAtomicInt reads;
};
} // namespace

class TestLostLevel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // As on the two-core computers of a school's room, wherever this runs.
    void initTestCase() { QThreadPool::globalInstance()->setMaxThreadCount(2); }

    // A named child loses a level and goes back to the start screen, which
    // looks for her hard words while she chooses the next level at once.
    // That level opens, ten times in a row. The level loader's deadline
    // runs meanwhile: a level that did not come would say so.
    void nextLevelOpensAfterALostOne() {
        ProgramFixture app;
        const QString published = app.root() + QStringLiteral("/Ergebnisse");
        QVERIFY(QDir().mkpath(published));
        CountingRecorder recorder({published, app.root() + QStringLiteral("/lokal"),
                                   QStringLiteral("raum1"), QStringLiteral("kind"), QString()});
        app.services.results = &recorder;
        int readsBeforeStart = 0;
        app.screens.open(ScreenId::Start, Player{QStringLiteral("id-lena"), QStringLiteral("Lena"),
                                                 QStringLiteral("3b")});
        TestApp::settle();
        Screen *start = app.screens.instance(ScreenId::Start);
        for (int round = 0; round < 10; ++round) {
            const bool german = round % 2 == 0;
            const Language language = german ? Language::German : Language::English;
            const ScreenId level = ScreenId::game(language, 1);
            start
                ->control<QPushButton>(german ? QStringLiteral("cmdDeutsch")
                                              : QStringLiteral("cmdEnglisch"))
                ->click();
            QTRY_VERIFY2_WITH_TIMEOUT(app.screens.isVisible(level),
                                      qPrintable(app.dialogs.texts().join(QStringLiteral(" | "))),
                                      15000);
            // The start screen did look.
            QTRY_VERIFY2(recorder.reads > readsBeforeStart,
                         qPrintable(QStringLiteral("round %1").arg(round)));

            auto *game = dynamic_cast<GameScreen *>(app.screens.instance(level));
            QTest::mouseClick(game->control<ImageBox>(QStringLiteral("img(0)")), Qt::LeftButton);
            for (int wrong = 0; wrong < 5; ++wrong)
                game->control<QPushButton>(QStringLiteral("cmdPrüfen"))->click();
            const ScreenId over = ScreenId::gameOver(language);
            QVERIFY(app.screens.isVisible(over));
            readsBeforeStart = recorder.reads;
            app.screens.instance(over)->control<QPushButton>(QStringLiteral("cmdanfang"))->click();
            // As the window system does once the window in front is gone.
            start->window()->activateWindow();
            TestApp::settle();
            QVERIFY(app.screens.isVisible(ScreenId::Start));
            app.dialogs.calls.clear();
        }
        QVERIFY(pools::waitForAll(QDeadlineTimer(20000)));
        app.services.results = &app.results;
    }
};

QTEST_MAIN(TestLostLevel)
#include "test_lostlevel.moc"
