#pragma once

#include "services.h"
#include "speechengine.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// The spoken words, kept coming: notices when the engine fails (it says so,
// or a word does not begin in time), writes why to the log once, and makes a
// fresh engine at the next picture, so that speech comes back by itself when
// the sound does. Meanwhile only the newest word waits. While a failed
// engine hangs, no fresh one is made: it would hang on the same thing.
class SystemSpeech : public QObject, public Speech {
public:
    using EngineMaker = std::function<std::unique_ptr<SpeechEngine>()>;

    // A word not begun `startLimit` after it was handed over counts as a
    // fault of the engine (speech-dispatcher takes up to two seconds to start).
    explicit SystemSpeech(EngineMaker makeEngine = defaultEngine,
                          std::chrono::milliseconds startLimit = std::chrono::seconds(5));
    ~SystemSpeech() override;
    SystemSpeech(const SystemSpeech &) = delete;
    SystemSpeech &operator=(const SystemSpeech &) = delete;

    void prepare(const QLocale &language) override;
    void say(const QString &text, const QLocale &language) override;
    void stop() override;
    bool isWorking() const override;

    // The oldest word handed over and not yet begun is past the limit.
    void onWordOverdue();

private:
    static std::unique_ptr<SpeechEngine> defaultEngine();

    void makeEngine();
    void retireEngine();
    void handOver(const SpokenWord &word);
    void onStarted();
    void onFailed(const QString &reason);

    EngineMaker m_makeEngine;
    // None before the first word and after a failure.
    std::unique_ptr<SpeechEngine> m_engine;
    // The last engine failed: words wait for a fresh one.
    bool m_failed = false;
    // The failed engine, until it has let go.
    QPointer<SpeechEngine> m_retired;
    // No word has sounded since the last failure.
    bool m_silent = false;
    std::optional<SpokenWord> m_waiting;
    QList<QLocale> m_languages;
    QTimer m_overdue;
};
