#pragma once

#include "services.h"

#include <QList>
#include <QLoggingCategory>
#include <QStringList>
#include <optional>

class QThread;

Q_DECLARE_LOGGING_CATEGORY(lcSpeech)

// The locale among `available` that speaks `wanted`'s language, the same
// country first; none when no voice speaks that language.
std::optional<QLocale> closestLocale(const QLocale &wanted, const QList<QLocale> &available);

// Speech through Qt's text-to-speech engines, tried in the given order for
// each language. The engines live on a thread of their own, started with the
// first word: an engine that is slow to start or hangs never holds up the
// game. Whatever goes wrong is logged once and the program stays silent.
class SystemSpeech : public Speech {
public:
    explicit SystemSpeech(const QStringList &engines = {QStringLiteral("speechd"),
                                                        QStringLiteral("flite")});
    ~SystemSpeech() override;
    SystemSpeech(const SystemSpeech &) = delete;
    SystemSpeech &operator=(const SystemSpeech &) = delete;

    void say(const QString &text, const QLocale &language) override;
    void stop() override;

private:
    class Voices;

    const QStringList m_engines;
    QThread *m_thread = nullptr;
    Voices *m_voices = nullptr;
};
