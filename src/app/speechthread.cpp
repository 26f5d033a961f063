#include "speechthread.h"

#include "soundserver.h"

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QTextToSpeech>
#include <QThread>

std::optional<QLocale> closestLocale(const QLocale &wanted, const QList<QLocale> &available) {
    std::optional<QLocale> sameLanguage;
    for (const QLocale &locale : available) {
        if (locale.language() != wanted.language())
            continue;
        if (locale.territory() == wanted.territory())
            return locale;
        if (!sameLanguage)
            sameLanguage = locale;
    }
    return sameLanguage;
}

namespace {
// How long the end of the program waits for a busy engine to let go.
constexpr unsigned long shutdownWaitMs = 2000;
} // namespace

// Lives on the speech thread; the engines are created, used and destroyed
// there. Only post() and cancel() are called from other threads.
class SpeechThread::Voices : public QObject {
    Q_OBJECT
public:
    explicit Voices(const QStringList &engines)
        : m_engineNames(engines) {}

    void post(const SpokenWord &word) {
        {
            QMutexLocker lock(&m_pendingLock);
            m_pending = word;
        }
        QMetaObject::invokeMethod(
            this, [this] { speakPending(); }, Qt::QueuedConnection);
    }

    void cancel() {
        {
            QMutexLocker lock(&m_pendingLock);
            m_pending.reset();
        }
        QMetaObject::invokeMethod(
            this, [this] { stopAll(); }, Qt::QueuedConnection);
    }

    void warmUp(const QLocale &language) {
        if (!soundIsThere())
            return;
        if (choose(language).engine)
            Q_EMIT ready();
        else if (!hasAnyEngine())
            Q_EMIT failed(m_noEngine);
    }

Q_SIGNALS:
    void ready();
    void started();
    void skipped();
    void failed(const QString &reason);

private:
    struct Choice {
        QTextToSpeech *engine = nullptr;
        QLocale locale;
    };

    // Words asked for while an engine was busy starting are dropped, never
    // spoken late one after another.
    void speakPending() {
        std::optional<SpokenWord> word;
        {
            QMutexLocker lock(&m_pendingLock);
            word.swap(m_pending);
        }
        if (!word || !soundIsThere())
            return;
        stopAll();
        const Choice choice = choose(word->language);
        if (!choice.engine) {
            if (hasAnyEngine())
                Q_EMIT skipped();
            else
                Q_EMIT failed(m_noEngine);
            return;
        }
        if (word->lateAfter.hasExpired()) {
            qCDebug(lcSpeech).noquote() << "too late for" << word->text;
            Q_EMIT skipped();
            return;
        }
        if (choice.engine->locale() != choice.locale)
            choice.engine->setLocale(choice.locale);
        qCDebug(lcSpeech).noquote() << "say" << word->text << "with" << choice.engine->engine()
                                    << choice.locale.name() << choice.engine->voice().name();
        choice.engine->say(word->text);
        if (choice.engine->state() == QTextToSpeech::Error)
            Q_EMIT failed(choice.engine->engine() + QStringLiteral(": ") +
                          choice.engine->errorString());
    }

    // Asked before every word: speech-dispatcher, once it has met a missing
    // sound server, would swallow every word after it.
    bool soundIsThere() {
        if (soundserver::answers())
            return true;
        Q_EMIT failed(QStringLiteral("no sound server answers (PulseAudio or PipeWire)"));
        return false;
    }

    // A word handed over and not yet begun too: speech-dispatcher would say
    // it before the next, late.
    void stopAll() {
        for (QTextToSpeech *engine : std::as_const(m_engines))
            if (engine)
                engine->stop();
    }

    // The first engine with a voice for the language, remembered per language.
    Choice choose(const QLocale &language) {
        const auto known = m_choices.constFind(language.language());
        if (known != m_choices.constEnd())
            return *known;
        const QString languageName = QLocale::languageToString(language.language());
        Choice choice;
        QStringList why;
        for (const QString &name : m_engineNames) {
            QTextToSpeech *engine = open(name);
            if (!engine) {
                why << QStringLiteral("%1: %2").arg(name, m_failures.value(name));
                continue;
            }
            if (const auto locale = closestLocale(language, engine->availableLocales())) {
                choice = {engine, *locale};
                break;
            }
            why << QStringLiteral("%1: no %2 voice").arg(name, languageName);
        }
        if (!choice.engine && hasAnyEngine())
            reportOnce(QStringLiteral("No voice speaks %1 (%2); such words stay silent.")
                           .arg(languageName, why.join(QStringLiteral("; "))));
        else if (!choice.engine)
            m_noEngine =
                QStringLiteral("no speech engine works (%1)").arg(why.join(QStringLiteral("; ")));
        m_choices.insert(language.language(), choice);
        return choice;
    }

    // The engine by name, created on first use; null when it cannot start.
    QTextToSpeech *open(const QString &name) {
        const auto known = m_engines.constFind(name);
        if (known != m_engines.constEnd())
            return *known;
        // Asking Qt for a missing plug-in would add lines of its own to the log.
        if (!QTextToSpeech::availableEngines().contains(name)) {
            m_failures.insert(name, QStringLiteral("not installed"));
            m_engines.insert(name, nullptr);
            return nullptr;
        }
        auto *engine = new QTextToSpeech(name, this);
        if (engine->state() == QTextToSpeech::Error) {
            m_failures.insert(name, engine->errorString());
            delete engine;
            engine = nullptr;
        } else {
            QObject::connect(engine, &QTextToSpeech::stateChanged, this,
                             [this, name](QTextToSpeech::State state) {
                                 qCDebug(lcSpeech) << name << state;
                                 if (state == QTextToSpeech::Speaking)
                                     Q_EMIT started();
                             });
            QObject::connect(engine, &QTextToSpeech::errorOccurred, this,
                             [this, name](QTextToSpeech::ErrorReason, const QString &why) {
                                 Q_EMIT failed(name + QStringLiteral(": ") + why);
                             });
        }
        m_engines.insert(name, engine);
        return engine;
    }

    bool hasAnyEngine() const {
        for (QTextToSpeech *engine : m_engines)
            if (engine)
                return true;
        return false;
    }

    void reportOnce(const QString &problem) {
        if (m_reported.contains(problem))
            return;
        m_reported.insert(problem);
        qCWarning(lcSpeech).noquote() << problem;
    }

    const QStringList m_engineNames;
    QMutex m_pendingLock;
    std::optional<SpokenWord> m_pending;
    QHash<QString, QTextToSpeech *> m_engines;
    QHash<QLocale::Language, Choice> m_choices;
    QHash<QString, QString> m_failures;
    QString m_noEngine;
    QSet<QString> m_reported;
};

SpeechThread::SpeechThread(const QStringList &engines)
    : m_thread(new QThread)
    , m_voices(new Voices(engines)) {
    m_thread->setObjectName(QStringLiteral("speech"));
    m_voices->moveToThread(m_thread);
    QObject::connect(m_thread, &QThread::finished, m_voices, &QObject::deleteLater);
    QObject::connect(m_voices, &Voices::ready, this, &SpeechEngine::ready);
    QObject::connect(m_voices, &Voices::started, this, &SpeechEngine::started);
    QObject::connect(m_voices, &Voices::skipped, this, &SpeechEngine::skipped);
    QObject::connect(m_voices, &Voices::failed, this, &SpeechEngine::failed);
    m_thread->start(QThread::LowPriority);
}

SpeechThread::~SpeechThread() {
    if (!m_thread)
        return;
    m_voices->cancel();
    m_thread->quit();
    if (m_thread->wait(shutdownWaitMs)) {
        delete m_thread;
        return;
    }
    // Destroying a running thread would abort the program; a hung engine is
    // left to the end of the process instead.
    qCWarning(lcSpeech) << "The speech engine does not answer; leaving it behind.";
}

void SpeechThread::warmUp(const QLocale &language) {
    QMetaObject::invokeMethod(
        m_voices, [voices = m_voices, language] { voices->warmUp(language); },
        Qt::QueuedConnection);
}

void SpeechThread::say(const SpokenWord &word) {
    m_voices->post(word);
}

void SpeechThread::stop() {
    m_voices->cancel();
}

void SpeechThread::retire() {
    QObject::disconnect(m_voices, nullptr, this, nullptr);
    m_voices->cancel();
    // Gone once its engines have let go; one that hangs stays until the end
    // of the process, costing nothing but its stack.
    QObject::connect(m_thread, &QThread::finished, this, [this] {
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
        deleteLater();
    });
    m_thread->quit();
}

#include "speechthread.moc"
