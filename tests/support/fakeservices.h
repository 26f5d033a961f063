#pragma once

#include "app/services.h"

#include <QList>
#include <QMutex>
#include <QQueue>
#include <QString>
#include <functional>
#include <random>

// A monotonic clock that a test moves on by hand.
class FakeClock : public Clock {
public:
    qint64 monotonicMs() const override { return ms; }
    qint64 wallMs() const override { return wall; }
    void advanceSeconds(int seconds) {
        ms += qint64(seconds) * 1000;
        wall += qint64(seconds) * 1000;
    }
    qint64 ms = 1000000;
    // Monday, 14 December 2026, 9:00 in Germany.
    qint64 wall = 1797235200000;
};

// Draws from a script; once the script is used up, from a fixed-seed
// generator, so long runs stay reproducible.
class ScriptedRandom : public RandomSource {
public:
    void script(const QList<double> &draws) { m_script.append(draws); }
    int scriptLeft() const { return m_script.size(); }
    void randomize() override { ++randomizeCount; }
    double draw() override;

    int randomizeCount = 0;
    int drawCount = 0;

private:
    QQueue<double> m_script;
    std::mt19937_64 m_fallback{20261210};
};

// Records every dialog and answers from a script (Ja and an empty file name
// when the script is empty).
class RecordingDialogs : public Dialogs {
public:
    enum class Kind { Message, Question, SaveFile, OpenFile, Print };
    struct Call {
        Kind kind;
        QString text;
        QString title;
        Icon icon;
    };

    void message(const QString &text, const QString &title, Icon icon) override;
    bool question(const QString &text, const QString &title) override;
    QString saveFileName(const QString &caption, const QString &suggestedPath,
                         const QString &filter) override;
    QString openFileName(const QString &caption, const QString &folder,
                         const QString &filter) override;
    // Prints into the next PDF file of `printFiles`; cancels when none is left.
    bool choosePrinter(QPrinter &printer) override;

    QStringList texts() const;

    QList<Call> calls;
    QQueue<bool> answers;
    // The paths offered by each file chooser, and what it answers; the
    // filters of the choosers of files to read.
    QStringList suggestedPaths;
    QStringList filters;
    QQueue<QString> fileNames;
    QQueue<QString> printFiles;
    // Runs while a dialog is "open", e.g. to let timers tick meanwhile.
    std::function<void()> whileOpen;
    // Keeps an event loop running this long while a message or question is
    // "open", as a real one does: timers fire and queued work runs meanwhile.
    int openMs = 0;

private:
    void stayOpen();
};

// Keeps the class list in memory and records the answers handed over; reads
// them back as one computer's. Safe to call from workers, as the window's
// reads run there; a test changes the fields only while no read runs.
class RecordingResults : public Results {
public:
    ClassListReading classList() override;
    // The list as kept from before where `fromCache` is set.
    ClassListReading keptClassList() override;
    QString saveClassList(const ClassList &saved) override;
    QString unreachableResultsFolder() override;
    void record(const AnswerRecord &answer) override;
    void record(const LevelEndRecord &end) override;
    MergedResults readAll() override;
    MergedResults readChild(const QString &childId) override;

    bool exists = false;
    ClassList list;
    // What was wrong with the file, as a damaged list reads.
    QStringList problems;
    // Why the list is not believed, as one that others could write reads.
    QString refused;
    // The classes folder out of reach; with `fromCache` the list is the
    // copy kept from before.
    QString unreachable;
    bool fromCache = false;
    // The results folder out of reach.
    QString resultsUnreachable;
    // Saving fails with this reason where it is set.
    QString saveProblem;
    // Every read and save takes this long first, as on a share that hangs.
    int delayMs = 0;
    QList<AnswerRecord> answers;
    QList<LevelEndRecord> levelEnds;

private:
    void wait() const;
    MergedResults readLocked(const QString &childId) const;

    mutable QMutex m_mutex;
};

// Records every word spoken, with its language, and every stop; the
// languages readied are kept apart. Reports itself working or not as told.
class RecordingSpeech : public Speech {
public:
    enum class Kind { Say, Stop };
    struct Call {
        Kind kind;
        QString text;
        QLocale language;
    };

    void prepare(const QLocale &language) override { prepared.append(language); }
    void say(const QString &text, const QLocale &language) override {
        calls.append({Kind::Say, text, language});
    }
    void stop() override { calls.append({Kind::Stop, QString(), QLocale()}); }
    bool isWorking() const override { return working; }

    // One line a call, "Hund de_DE" or "stop", for comparing whole sequences.
    QStringList lines() const;

    QList<Call> calls;
    QList<QLocale> prepared;
    bool working = true;
};
