// The window thread's longest stall while the share of the results hangs:
//   (h) the teacher's overview window reading the class, and a named child
//       on the start screen (which looks for her hard words), then playing
//       German level 1 through (each answer handed to the recorder, the
//       level's end published). Opening the level's screen and the
//       level-complete screen after it are told apart: they build and paint
//       screens, and do no share work.
// Goal: no stall over 50 ms. A timer on the window thread notes how late it
// comes; its longest wait is the longest the window stood still.
// The share: a real recorder on `results folder` and `classes folder` (a
// stopped NFS or Samba mount, say); without them a recorder in a temporary
// folder behind a double whose every read and save first waits 5 s, as a
// share that stopped answering.
//   bench_hangingshare [results folder] [classes folder]
// The window is offscreen unless QT_QPA_PLATFORM says otherwise.

#include "app/screens.h"
#include "app/systemservices.h"
#include "classroom/resultsrecorder.h"
#include "game/gamescreen.h"
#include "library/picturelibrary.h"
#include "program/allscreens.h"
#include "teacher/classoverviewwindow.h"
#include "workers/pools.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "picturetree.h"

namespace {
constexpr int hangMs = 5000;
constexpr int tickMs = 5;

// Every read and save waits first, as on a share that stopped answering;
// what the window hands over goes on at once, as the recorder takes it.
class HangingResults : public Results {
public:
    HangingResults(Results &inner, int waitMs)
        : m_inner(inner)
        , m_waitMs(waitMs) {}
    ClassListReading classList() override { return hang(), m_inner.classList(); }
    ClassListReading keptClassList() override { return m_inner.keptClassList(); }
    QString saveClassList(const ClassList &list) override {
        return hang(), m_inner.saveClassList(list);
    }
    QString unreachableResultsFolder() override {
        return hang(), m_inner.unreachableResultsFolder();
    }
    void record(const AnswerRecord &answer) override { m_inner.record(answer); }
    void record(const LevelEndRecord &end) override { m_inner.record(end); }
    MergedResults readAll() override { return hang(), m_inner.readAll(); }
    MergedResults readChild(const QString &childId) override {
        return hang(), m_inner.readChild(childId);
    }

private:
    void hang() const { QThread::msleep(m_waitMs); }

    Results &m_inner;
    const int m_waitMs;
};

// Runs the event loop while `step` names a phase (from 0; -1 ends it),
// ticking a timer beside it; for each of `phases` phases the longest gap
// between two ticks beyond the timer's own interval, in ms.
QList<double> longestStalls(int phases, const std::function<int()> &step) {
    QElapsedTimer since;
    since.start();
    qint64 last = since.nsecsElapsed();
    QList<qint64> longest(phases, 0);
    int phase = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = since.nsecsElapsed();
        longest[phase] = std::max(longest[phase], now - last);
        last = now;
    });
    QEventLoop loop;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        const int next = step();
        if (next < 0)
            loop.quit();
        else
            phase = next;
    });
    tick.start(tickMs);
    driver.start(20);
    loop.exec();
    QList<double> stalls;
    for (const qint64 ns : std::as_const(longest))
        stalls << std::max<qint64>(0, ns - tickMs * 1000000LL) / 1e6;
    return stalls;
}

double overviewStall(Services &services) {
    ClassOverviewWindow window(nullptr, services);
    window.show();
    return longestStalls(1, [&] { return window.isReading() ? 0 : -1; }).first();
}

// Every message answered at once: a wrong answer must not leave a modal
// box open with nobody to close it.
class QuietDialogs : public Dialogs {
public:
    void message(const QString &, const QString &, Icon) override {}
    bool question(const QString &, const QString &) override { return false; }
    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString openFileName(const QString &, const QString &, const QString &) override { return {}; }
    bool choosePrinter(QPrinter &) override { return false; }
};

void click(QWidget *w) {
    const QPointF at(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

// Clicks a picture still open, spells its word with the tiles and checks
// it: one answer.
void answerOne(GameScreen &game) {
    const Level *level = game.level();
    int slot = 0;
    while (slot < Level::slotCount && !(level->hasPicture(slot) && level->isOpen(slot)))
        ++slot;
    if (slot == Level::slotCount)
        return;
    click(game.control<QWidget>(QStringLiteral("img(%1)").arg(slot)));
    for (const QChar c : level->targetWord()) {
        for (int k = 0; k < Level::tileCount; ++k) {
            QWidget *tile = game.control<QWidget>(QStringLiteral("imgbuchstabe(%1)").arg(k));
            if (tile->isVisible() && level->tileLetter(k) == QString(c)) {
                click(tile);
                break;
            }
        }
    }
    game.control<QPushButton>(QStringLiteral("cmdPrüfen"))->click();
}

// The start screen for Lena, then level 1 played through; until the
// results read for her hard words have come back. Two figures: opening the
// level's screen (building and painting it, no share work) and playing it
// (each answer handed over, the level's end, the reads coming back).
QList<double> levelStalls(Services &services, PictureLibrary &library, int waitMs) {
    Screens screens(services, library);
    registerAllScreens(screens);
    const ScreenId level = ScreenId::game(Language::German, 1);
    screens.open(ScreenId::Start,
                 Player{QStringLiteral("id-lena"), QStringLiteral("Lena"), QStringLiteral("3b")});
    bool started = false;
    bool sawLevel = false;
    QElapsedTimer sinceEnd;
    enum Phase { Opening, Playing, Ending };
    return longestStalls(3, [&]() -> int {
        if (!started) {
            started = true;
            screens.instance(ScreenId::Start)
                ->control<QPushButton>(QStringLiteral("cmdDeutsch"))
                ->click();
            return Opening;
        }
        if (screens.isVisible(level)) {
            auto *game = dynamic_cast<GameScreen *>(screens.instance(level));
            if (!game->level())
                return Opening;
            sawLevel = true;
            answerOne(*game);
            // The last answer opens the level-complete screen.
            return screens.isVisible(level) ? Playing : Ending;
        }
        if (!sawLevel)
            return Opening;
        // The level is over; the hard-words reads the start screen began
        // come back meanwhile.
        if (!sinceEnd.isValid())
            sinceEnd.start();
        return sinceEnd.elapsed() < waitMs + 1000 ? Ending : -1;
    });
}
} // namespace

int main(int argc, char *argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir temporary;
    const bool realShare = argc > 2;
    ResultsPlace place{temporary.filePath(QStringLiteral("Ergebnisse")),
                       temporary.filePath(QStringLiteral("lokal")), QStringLiteral("raum1"),
                       QStringLiteral("bench"), temporary.filePath(QStringLiteral("Klassen"))};
    if (realShare) {
        place.folder = QString::fromLocal8Bit(argv[1]);
        place.classesFolder = QString::fromLocal8Bit(argv[2]);
    } else {
        QDir().mkpath(place.folder);
        QDir().mkpath(place.classesFolder);
    }
    const QString root = temporary.filePath(QStringLiteral("Bibliothek"));
    picturetree::makeLibrary(root);
    PictureLibrary library(root);

    ResultsRecorder recorder(place);
    if (!realShare) {
        ClassList list;
        list.classes.append(
            {QStringLiteral("3b"), {{QStringLiteral("id-lena"), QStringLiteral("Lena")}}});
        if (const QString problem = recorder.saveClassList(list); !problem.isEmpty())
            qFatal("cannot write the class list: %s", qPrintable(problem));
    }
    SystemServices system;
    Services services = system.services();
    QSettings settings(temporary.filePath(QStringLiteral("einstellungen.ini")),
                       QSettings::IniFormat);
    services.settings = &settings;
    QuietDialogs dialogs;
    services.dialogs = &dialogs;
    // Beside a share that answers at once, before and after, for what
    // building and painting the screens take by themselves (the first
    // time also loads fonts and art).
    const QList<int> waits = realShare ? QList<int>{0} : QList<int>{0, hangMs, 0};
    for (const int waitMs : waits) {
        HangingResults hanging(recorder, waitMs);
        services.results = &hanging;
        const double overview = overviewStall(services);
        const QList<double> level = levelStalls(services, library, waitMs);
        std::printf("(h) window thread's longest stall, %s (a %d ms timer's lateness, goal 50 "
                    "ms): overview read %.0f ms, level 1 played %.0f ms (opening its screen "
                    "%.0f ms, the level-complete screen after it %.0f ms)\n",
                    realShare    ? "on the folders given"
                    : waitMs > 0 ? "reads and saves waiting 5 s"
                                 : "the share answering",
                    tickMs, overview, level[1], level[0], level[2]);
    }
    if (!pools::waitForAll(QDeadlineTimer(2 * hangMs)))
        std::printf("    reads still hanging at the end\n");
    return 0;
}
