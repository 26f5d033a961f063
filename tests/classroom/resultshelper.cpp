// One computer of the load test: records answers of one child into a shared
// results folder and publishes, as the program does after each level.
//   tf_resultshelper FOLDER LOCAL_FOLDER COMPUTER CHILD_ID COUNT
#include "classroom/resultsrecorder.h"

#include <QCoreApplication>
#include <QStringList>

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 6)
        return 2;
    const ResultsPlace place{args[1], args[2], args[3], QStringLiteral("konto"), QString()};
    const QString child = args[4];
    const int count = args[5].toInt();
    ResultsRecorder recorder(place);
    const Answerer who{child, QStringLiteral("3b")};
    const Played level{QStringLiteral("de"), Played::Kind::Level, 1};
    for (int i = 0; i < count; ++i) {
        recorder.record(AnswerRecord{who, level, 1765785600000 + i * 1000,
                                     QStringLiteral("%1-Wort%2").arg(place.computer).arg(i),
                                     QStringLiteral("Wort"), i % 3 != 0, 5, false, false});
        if (i % 25 == 24)
            recorder.record(LevelEndRecord{who, level, 1765785600000 + i * 1000, true, 60, 5});
    }
    // Thirty at once on two cores take longer than a closing program waits.
    recorder.finish(QDeadlineTimer(std::chrono::minutes(2)));
    return 0;
}
