/*
 * Passes word preparations and words to the shared speech service only while the sound setting
 * allows it, and turns the game's two languages into the locales speech works with. The switch is
 * read from the settings on each call, so a change through setOn applies to the next word.
 */
#include "spokenwords.h"

#include "services.h"

#include <QSettings>

namespace {
const QString soundKey = QStringLiteral("sound");
} // namespace

SpokenWords::SpokenWords(Services &services)
    : m_services(services) {}

bool SpokenWords::isOn() const {
    // A player who never touched the switch hears the words, because the default is on.
    return m_services.settings->value(soundKey, true).toBool();
}

void SpokenWords::setOn(bool on) {
    m_services.settings->setValue(soundKey, on);
    if (!on)
        stop();
}

void SpokenWords::prepare(Language language) {
    if (m_services.speech && isOn())
        m_services.speech->prepare(localeOf(language));
}

void SpokenWords::sayWord(const QString &word, Language language) {
    if (m_services.speech && isOn())
        m_services.speech->say(word, localeOf(language));
}

void SpokenWords::stop() {
    if (m_services.speech)
        m_services.speech->stop();
}

bool SpokenWords::isWorking() const {
    return !m_services.speech || m_services.speech->isWorking();
}

QLocale SpokenWords::localeOf(Language language) {
    switch (language) {
    case Language::German:
        return QLocale(QLocale::German, QLocale::Germany);
    case Language::English:
        break;
    }
    // Classes 3 and 4 in Germany learn British English.
    return QLocale(QLocale::English, QLocale::UnitedKingdom);
}
