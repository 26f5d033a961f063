#pragma once

#include "classroom/results.h"
#include "library/randomsource.h"

#include <QLocale>
#include <QString>
#include <QtGlobal>

// Everything a test cannot wait for or click away sits behind these
// interfaces; main() passes the real ones, tests pass doubles.

inline const QString appTitle = QStringLiteral("Tintenfunkel");

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds of a monotonic clock: only differences mean anything, and
    // they hold across midnight and across changes of the system time.
    virtual qint64 monotonicMs() const = 0;
    // The time of day and date, ms since the epoch: when an answer was given.
    virtual qint64 wallMs() const = 0;
};

class QPrinter;

class Dialogs {
public:
    enum class Icon { None, Information, Warning, Critical };
    virtual ~Dialogs() = default;
    // Modal message with an OK button.
    virtual void message(const QString &text, const QString &title = appTitle,
                         Icon icon = Icon::None) = 0;
    // Modal Ja/Nein question, Ja is the default; true for Ja.
    virtual bool question(const QString &text, const QString &title = appTitle) = 0;
    // Asks for a file to write; empty when cancelled.
    virtual QString saveFileName(const QString &caption, const QString &suggestedPath,
                                 const QString &filter) = 0;
    // Asks for a file to read, starting in `folder`; empty when cancelled.
    virtual QString openFileName(const QString &caption, const QString &folder,
                                 const QString &filter) = 0;
    // Lets the user set up `printer` (which printer, or a PDF file); false
    // when cancelled.
    virtual bool choosePrinter(QPrinter &printer) = 0;
};

// Speaks a word aloud. Speaking never blocks; a new word stops the old one.
class Speech {
public:
    virtual ~Speech() = default;
    // Gets an engine ready for words in `language` in the background, so
    // that the next word is heard at once: a first one, or a fresh one where
    // the last one failed.
    virtual void prepare(const QLocale &language) = 0;
    virtual void say(const QString &text, const QLocale &language) = 0;
    virtual void stop() = 0;
    // False from a failure of the engine until a word is heard again.
    virtual bool isWorking() const = 0;
};

class Printer;
class QSettings;
struct LibraryUse;

struct Services {
    Clock *clock = nullptr;
    RandomSource *random = nullptr;
    Dialogs *dialogs = nullptr;
    Printer *printer = nullptr;
    Speech *speech = nullptr;
    // The program's settings (library, sound, teacher's password).
    QSettings *settings = nullptr;
    // The class list and the answers of the named children.
    Results *results = nullptr;
    // Whether this account may change the picture library, and why it is
    // not the one the settings name.
    const LibraryUse *libraryUse = nullptr;
};
