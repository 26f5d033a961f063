#pragma once

#include "speechengine.h"

#include <QStringList>

#include <optional>

class QThread;

// The locale among `available` that speaks `wanted`'s language, the same
// country first; none when no voice speaks that language.
std::optional<QLocale> closestLocale(const QLocale &wanted, const QList<QLocale> &available);

// Qt's text-to-speech engines, tried in the given order for each language,
// on a thread of their own: an engine that is slow to start or hangs never
// holds up the game.
class SpeechThread : public SpeechEngine {
    Q_OBJECT
public:
    explicit SpeechThread(const QStringList &engines = {QStringLiteral("speechd"),
                                                        QStringLiteral("flite")});
    // Waits a little for the engines to let go, as the program ends.
    ~SpeechThread() override;

    void warmUp(const QLocale &language) override;
    void say(const SpokenWord &word) override;
    void stop() override;
    void retire() override;

private:
    class Voices;

    QThread *m_thread = nullptr;
    Voices *m_voices = nullptr;
};
