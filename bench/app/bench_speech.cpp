// Says "Hund" in German and "dog" in English, and again, through the
// program's real speech, and reports how long each call kept the caller
// waiting: the first starts the engine on its own thread, the rest only
// hand the word over. Whether they were heard: listen, or run with
//   QT_LOGGING_RULES="tintenfunkel.speech.debug=true" build/bench/app/bench_speech
// for one line a word, and check speech-dispatcher's log.
//   bench_speech [pause between words in ms, default 2500]

#include "app/systemspeech.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const int pauseMs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2500;
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale english(QLocale::English, QLocale::UnitedKingdom);
    const struct {
        const char *text;
        QLocale language;
    } words[] = {{"Hund", german}, {"dog", english}, {"Hund", german}, {"dog", english}};

    SystemSpeech speech;
    for (const auto &word : words) {
        QElapsedTimer timer;
        timer.start();
        speech.say(QString::fromUtf8(word.text), word.language);
        const qint64 waitedNs = timer.nsecsElapsed();
        std::printf("say(\"%s\", %s) returned after %.1f us\n", word.text,
                    qPrintable(word.language.name()), waitedNs / 1000.0);
        std::fflush(stdout);
        QEventLoop pause;
        QTimer::singleShot(pauseMs, &pause, &QEventLoop::quit);
        pause.exec();
    }
    return 0;
}
