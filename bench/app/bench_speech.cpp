// The time from a right answer to the start of its word being spoken,
// through the program's real speech (speech-dispatcher, then flite):
//   warm: the engine readied as the start screen does, the word said later;
//   cold: the word said with no engine started yet, as before the warm-up.
// Each round makes a new speech service; the first cold round also starts
// speech-dispatcher when it is not running yet, and is shown on its own.
// "Start" is when the engine reports that the word began to sound, so a
// sound server is needed; a null sink will do, e.g. in a session of its own:
//   export XDG_RUNTIME_DIR=$(mktemp -d)
//   pulseaudio -n -L module-native-protocol-unix -L module-null-sink &
//   build/bench/app/bench_speech [rounds, default 5]

#include "app/speechthread.h"
#include "app/systemspeech.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

const QLocale german(QLocale::German, QLocale::Germany);
const QLocale english(QLocale::English, QLocale::UnitedKingdom);
// Longer than any start: a word that has not begun by then never will.
constexpr int giveUpMs = 15000;

// Its socket, where a session's speech-dispatcher puts it.
bool speechDispatcherRuns() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString folder =
        runtime.isEmpty() ? QDir::homePath() + QStringLiteral("/.cache") : runtime;
    return QFileInfo::exists(folder + QStringLiteral("/speech-dispatcher/speechd.sock"));
}

void pause(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until `done` turns true or the time is up.
bool waitFor(const bool &done, int ms) {
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done)
            loop.quit();
    });
    poll.start(1);
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    return done;
}

// Milliseconds from say() to the start of the word; none when it never began.
std::optional<double> round(bool warm, const char *word) {
    bool ready = false;
    bool started = false;
    QElapsedTimer sinceSay;
    double startMs = 0;
    SystemSpeech speech([&] {
        auto engine = std::make_unique<SpeechThread>();
        QObject::connect(engine.get(), &SpeechEngine::ready, [&] { ready = true; });
        QObject::connect(engine.get(), &SpeechEngine::started, [&] {
            if (!started && sinceSay.isValid())
                startMs = sinceSay.nsecsElapsed() / 1e6;
            started = true;
        });
        return engine;
    });
    if (warm) {
        speech.prepare(german);
        speech.prepare(english);
        if (!waitFor(ready, giveUpMs))
            return std::nullopt;
        // The child is still looking for the letters.
        pause(500);
    }
    sinceSay.start();
    speech.say(QString::fromUtf8(word), german);
    if (!waitFor(started, giveUpMs))
        return std::nullopt;
    // Let the word end before the service goes.
    pause(1500);
    return startMs;
}

void report(const char *what, QList<double> ms, int failed) {
    if (ms.isEmpty()) {
        std::printf("%-34s no word began (%d tried)\n", what, failed);
        return;
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-34s median %7.1f ms   min %7.1f   max %7.1f   (%lld rounds", what,
                ms[ms.size() / 2], ms.first(), ms.last(), qlonglong(ms.size()));
    if (failed)
        std::printf(", %d without sound", failed);
    std::printf(")\n");
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;

    const bool dispatcherWasUp = speechDispatcherRuns();
    const std::optional<double> first = round(false, "Hund");
    std::printf("first cold word of the session      %s ms (speech-dispatcher %s)\n",
                first ? qPrintable(QString::number(*first, 'f', 1)) : "never began:",
                dispatcherWasUp ? "already running" : "started by it");

    QList<double> warm, cold;
    int warmFailed = 0, coldFailed = 0;
    for (int i = 0; i < rounds; ++i) {
        if (const auto ms = round(true, "Katze"))
            warm << *ms;
        else
            ++warmFailed;
        if (const auto ms = round(false, "Maus"))
            cold << *ms;
        else
            ++coldFailed;
    }
    report("warm (readied at the start screen)", warm, warmFailed);
    report("cold (new engine, first word)", cold, coldFailed);
    return 0;
}
