#pragma once

#include "language.h"

#include <QLocale>
#include <QString>

struct Services;

// Says a level's words aloud, unless the player has switched the sound off.
// The switch is kept in the program's settings.
class SpokenWords {
public:
    explicit SpokenWords(Services &services);

    bool isOn() const;
    // Remembered for the next start; switching off silences a word at once.
    void setOn(bool on);

    // Readies speech for words in `language` in the background, unless the
    // sound is off.
    void prepare(Language language);
    void sayWord(const QString &word, Language language);
    void stop();
    // False while the words cannot be heard because speech fails.
    bool isWorking() const;

    static QLocale localeOf(Language language);

private:
    Services &m_services;
};
