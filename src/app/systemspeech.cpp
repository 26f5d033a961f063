#include "systemspeech.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QTextToSpeech>
#include <QThread>

// Problems are warnings; what is spoken is a debug line, shown only when
// asked for with QT_LOGGING_RULES="tintenfunkel.speech.debug=true".
Q_LOGGING_CATEGORY(lcSpeech, "tintenfunkel.speech", QtInfoMsg)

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
// A word not begun by then belongs to a picture the child has left behind
// (speech-dispatcher can take seconds to start).
constexpr qint64 staleAfterMs = 3000;
} // namespace

// Lives on the speech thread; the engines are created, used and destroyed
// there. Only post() and cancel() are called from the game's thread.
class SystemSpeech::Voices : public QObject {
public:
    explicit Voices(const QStringList &engines)
        : m_engineNames(engines) {}

    // Only the newest word waits: words asked for while an engine was busy
    // starting are dropped, never spoken late one after another.
    void post(const QString &text, const QLocale &language) {
        {
            QMutexLocker lock(&m_pendingLock);
            m_pending = Word{text, language, QDeadlineTimer(staleAfterMs)};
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

private:
    struct Word {
        QString text;
        QLocale language;
        QDeadlineTimer stale;
    };
    struct Choice {
        QTextToSpeech *engine = nullptr;
        QLocale locale;
    };

    void speakPending() {
        std::optional<Word> word;
        {
            QMutexLocker lock(&m_pendingLock);
            word.swap(m_pending);
        }
        if (!word)
            return;
        stopAll();
        const Choice choice = choose(word->language);
        if (!choice.engine)
            return;
        if (word->stale.hasExpired()) {
            qCDebug(lcSpeech).noquote() << "too late for" << word->text;
            return;
        }
        if (choice.engine->locale() != choice.locale)
            choice.engine->setLocale(choice.locale);
        qCDebug(lcSpeech).noquote() << "say" << word->text << "with" << choice.engine->engine()
                                    << choice.locale.name() << choice.engine->voice().name();
        choice.engine->say(word->text);
    }

    void stopAll() {
        for (QTextToSpeech *engine : std::as_const(m_engines))
            if (engine && engine->state() == QTextToSpeech::Speaking)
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
            reportOnce(QStringLiteral("No speech engine works (%1); the game stays silent.")
                           .arg(why.join(QStringLiteral("; "))));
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
            // Only the first: a broken sound device fails every word alike.
            QObject::connect(
                engine, &QTextToSpeech::errorOccurred, this,
                [this, name](QTextToSpeech::ErrorReason, const QString &why) {
                    reportOnce(QStringLiteral("%1 cannot speak: %2").arg(name, why));
                },
                Qt::SingleShotConnection);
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
    std::optional<Word> m_pending;
    QHash<QString, QTextToSpeech *> m_engines;
    QHash<QLocale::Language, Choice> m_choices;
    QHash<QString, QString> m_failures;
    QSet<QString> m_reported;
};

SystemSpeech::SystemSpeech(const QStringList &engines)
    : m_engines(engines) {}

SystemSpeech::~SystemSpeech() {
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

void SystemSpeech::say(const QString &text, const QLocale &language) {
    if (!m_thread) {
        m_thread = new QThread;
        m_thread->setObjectName(QStringLiteral("speech"));
        m_voices = new Voices(m_engines);
        m_voices->moveToThread(m_thread);
        QObject::connect(m_thread, &QThread::finished, m_voices, &QObject::deleteLater);
        m_thread->start(QThread::LowPriority);
    }
    m_voices->post(text, language);
}

void SystemSpeech::stop() {
    if (m_voices)
        m_voices->cancel();
}
