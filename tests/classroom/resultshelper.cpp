// One computer of the load and lesson tests: records answers of one child
// into a shared results folder and publishes, as the program does after each
// level, each level's publish done before the next. With PACE_MS, one answer every PACE_MS
// milliseconds from the event loop, as in a lesson; it then prints how late a 10 ms timer on that
// thread ran at worst (the window would have frozen that long) and how long the recorder took to
// end.
//   tf_resultshelper FOLDER LOCAL_FOLDER COMPUTER CHILD_ID COUNT [PACE_MS]
#include "classroom/resultsrecorder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>

#include <cstdio>
#include <optional>

namespace {
// Every 25th answer ends a level: the recorder publishes then.
constexpr int answersPerLevel = 25;
constexpr qint64 firstAnswerMs = 1765785600000;

class Lesson {
public:
    Lesson(Results &recorder, const QString &computer, const QString &child)
        : m_recorder(recorder)
        , m_computer(computer)
        , m_who{child, QStringLiteral("3b")} {}

    void answer(int i) {
        const qint64 at = firstAnswerMs + i * 1000;
        m_recorder.record(AnswerRecord{m_who, m_level, at,
                                       QStringLiteral("%1-Wort%2").arg(m_computer).arg(i),
                                       QStringLiteral("Wort"), i % 3 != 0, 5, false, false});
        if (i % answersPerLevel == answersPerLevel - 1)
            m_recorder.record(LevelEndRecord{m_who, m_level, at, true, 60, 5});
    }

private:
    Results &m_recorder;
    const QString m_computer;
    const Answerer m_who;
    const Played m_level{QStringLiteral("de"), Played::Kind::Level, 1};
};

// How late the thread's timers run at worst.
class StallWatch {
public:
    StallWatch() {
        m_clock.start();
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_worstMs = std::max(m_worstMs, m_clock.restart() - intervalMs);
        });
        m_timer.start(intervalMs);
    }
    qint64 worstMs() const { return m_worstMs; }

private:
    static constexpr int intervalMs = 10;
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_worstMs = 0;
};
} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 6 && args.size() != 7)
        return 2;
    const ResultsPlace place{args[1], args[2], args[3], QStringLiteral("konto"), QString()};
    const int count = args[5].toInt();
    const int paceMs = args.size() == 7 ? args[6].toInt() : 0;
    std::optional<ResultsRecorder> recorder(std::in_place, place);
    Lesson lesson(*recorder, place.computer, args[4]);
    if (paceMs <= 0) {
        for (int i = 0; i < count; ++i)
            lesson.answer(i);
        // A lesson's levels lie minutes apart: each publish is done before
        // the program ends.
        recorder->waitForWriter();
        return 0;
    }
    StallWatch stalls;
    QTimer pace;
    int given = 0;
    QObject::connect(&pace, &QTimer::timeout, [&] {
        if (given == count)
            app.quit();
        else
            lesson.answer(given++);
    });
    pace.start(paceMs);
    app.exec();
    QElapsedTimer ending;
    ending.start();
    recorder.reset();
    std::printf("stall=%lld exit=%lld\n", static_cast<long long>(stalls.worstMs()),
                static_cast<long long>(ending.elapsed()));
    return 0;
}
