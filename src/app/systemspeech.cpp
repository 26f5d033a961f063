#include "systemspeech.h"

#include "speechthread.h"

// Problems are warnings; what is spoken is a debug line, shown only when
// asked for with QT_LOGGING_RULES="tintenfunkel.speech.debug=true".
Q_LOGGING_CATEGORY(lcSpeech, "tintenfunkel.speech", QtInfoMsg)

namespace {
// A word not begun by then belongs to a picture the child has left behind.
constexpr qint64 lateAfterMs = 3000;
} // namespace

SystemSpeech::SystemSpeech(EngineMaker makeEngine, std::chrono::milliseconds startLimit)
    : m_makeEngine(std::move(makeEngine)) {
    m_overdue.setSingleShot(true);
    m_overdue.setInterval(startLimit);
    QObject::connect(&m_overdue, &QTimer::timeout, this, [this] { onWordOverdue(); });
}

SystemSpeech::~SystemSpeech() = default;

std::unique_ptr<SpeechEngine> SystemSpeech::defaultEngine() {
    return std::make_unique<SpeechThread>();
}

void SystemSpeech::makeEngine() {
    m_failed = false;
    m_engine = m_makeEngine();
    SpeechEngine *engine = m_engine.get();
    QObject::connect(engine, &SpeechEngine::started, this, [this] { onStarted(); });
    QObject::connect(engine, &SpeechEngine::skipped, &m_overdue, qOverload<>(&QTimer::stop));
    QObject::connect(engine, &SpeechEngine::failed, this,
                     [this](const QString &reason) { onFailed(reason); });
    for (const QLocale &language : std::as_const(m_languages))
        engine->warmUp(language);
}

void SystemSpeech::retireEngine() {
    // Whatever it still sends is about words long gone.
    QObject::disconnect(m_engine.get(), nullptr, this, nullptr);
    QObject::disconnect(m_engine.get(), nullptr, &m_overdue, nullptr);
    m_retired = m_engine.get();
    m_engine.release()->retire();
}

void SystemSpeech::prepare(const QLocale &language) {
    const bool known = m_languages.contains(language);
    if (!known)
        m_languages.append(language);
    if (m_engine) {
        if (!known)
            m_engine->warmUp(language);
        return;
    }
    // Still hanging: a fresh one would hang on the same thing.
    if (m_retired)
        return;
    makeEngine();
    if (m_waiting && !m_waiting->lateAfter.hasExpired())
        handOver(*m_waiting);
    m_waiting.reset();
}

void SystemSpeech::say(const QString &text, const QLocale &language) {
    const SpokenWord word{text, language, QDeadlineTimer(lateAfterMs)};
    if (m_failed) {
        m_waiting = word;
        return;
    }
    if (!m_engine)
        makeEngine();
    handOver(word);
}

void SystemSpeech::handOver(const SpokenWord &word) {
    // Counted from the oldest word not yet begun: a child quicker than the
    // limit must not keep a hung engine from being noticed. Started before
    // say(), which may answer at once.
    if (!m_overdue.isActive())
        m_overdue.start();
    m_engine->say(word);
}

void SystemSpeech::stop() {
    m_waiting.reset();
    m_overdue.stop();
    if (m_engine)
        m_engine->stop();
}

bool SystemSpeech::isWorking() const {
    return !m_silent;
}

void SystemSpeech::onWordOverdue() {
    onFailed(QStringLiteral("a word did not begin within %1 ms").arg(m_overdue.interval()));
}

void SystemSpeech::onStarted() {
    m_overdue.stop();
    if (!m_silent)
        return;
    m_silent = false;
    qCInfo(lcSpeech) << "Speech works again.";
}

void SystemSpeech::onFailed(const QString &reason) {
    m_overdue.stop();
    if (m_engine)
        retireEngine();
    m_failed = true;
    if (m_silent)
        return;
    m_silent = true;
    qCWarning(lcSpeech).noquote()
        << QStringLiteral("Speech fails: %1; the game goes on silently and tries a fresh "
                          "engine at the next picture.")
               .arg(reason);
}
