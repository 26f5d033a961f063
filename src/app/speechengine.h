#pragma once

#include <QDeadlineTimer>
#include <QLocale>
#include <QLoggingCategory>
#include <QObject>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcSpeech)

// A word to say. Not begun by its deadline, it belongs to a picture the
// child has left behind and is dropped.
struct SpokenWord {
    QString text;
    QLocale language;
    QDeadlineTimer lateAfter;
};

// Text to speech as SystemSpeech drives it. Calls return at once; what
// became of a word comes back as a signal, possibly from another thread.
class SpeechEngine : public QObject {
    Q_OBJECT
public:
    // Opens the engine and finds a voice for `language`, saying nothing.
    virtual void warmUp(const QLocale &language) = 0;
    // While the engine is busy only the newest word waits.
    virtual void say(const SpokenWord &word) = 0;
    virtual void stop() = 0;
    // Stops for good without keeping the caller waiting, sends nothing more,
    // and deletes itself once it has let go of everything, which an engine
    // that hangs never does.
    virtual void retire() = 0;

Q_SIGNALS:
    // Opened, with a voice for the language warmed up for.
    void ready();
    // The word handed over last began to sound.
    void started();
    // That word will not sound, and no fault of the engine: too late, or no
    // voice speaks its language.
    void skipped();
    // The engine cannot speak; `reason` is for the log.
    void failed(const QString &reason);
};
