#pragma once

#include "language.h"

#include <QHashFunctions>
#include <QMetaType>
#include <QString>
#include <optional>

// Which screen: its kind and, for the screens that exist once per language
// or once per language and level, which of them. Every id has a slot of its
// own in the screen manager.
class ScreenId {
public:
    enum Kind : quint8 {
        Intro,
        Start,
        Game,          // per language and level
        LevelComplete, // per language and level
        GameOver,      // per language
        Certificate,   // per language
        Login,
        Manager,
        ManagerInstructions,
        About,
        GameInstructions,
        Practice,
        Translation,
        TranslationComplete,
        WhoPlays,
    };
    static constexpr int levels = 3;
    // Slots: six games, six level-complete screens, two game-over screens,
    // two certificates and one of every other kind.
    static constexpr int count = 27;

    // A screen that exists once.
    constexpr ScreenId(Kind kind)
        : m_kind(kind) {}
    static constexpr ScreenId game(Language language, int level) { return {Game, language, level}; }
    static constexpr ScreenId levelComplete(Language language, int level) {
        return {LevelComplete, language, level};
    }
    static constexpr ScreenId gameOver(Language language) { return {GameOver, language, 0}; }
    static constexpr ScreenId certificate(Language language) { return {Certificate, language, 0}; }

    constexpr Kind kind() const { return m_kind; }
    constexpr Language language() const { return m_language; }
    // 1 to 3 for a game or level-complete screen, else 0.
    constexpr int level() const { return m_level; }

    // The slot, 0 to count - 1, and back.
    int index() const;
    static ScreenId at(int index);

    // The window's objectName ("frmGameD2"), by which tests and tools find it.
    QString name() const;
    static std::optional<ScreenId> byName(const QString &name);

    friend constexpr bool operator==(ScreenId a, ScreenId b) {
        return a.m_kind == b.m_kind && a.m_language == b.m_language && a.m_level == b.m_level;
    }
    friend constexpr bool operator!=(ScreenId a, ScreenId b) { return !(a == b); }

private:
    constexpr ScreenId(Kind kind, Language language, int level)
        : m_kind(kind)
        , m_language(language)
        , m_level(level) {}

    Kind m_kind;
    Language m_language = Language::German;
    int m_level = 0;
};

inline size_t qHash(ScreenId id, size_t seed = 0) {
    return qHash(id.index(), seed);
}

Q_DECLARE_METATYPE(ScreenId)
