/*
 * Maps each screen id to a slot from 0 to count - 1 and to a window name. The slots run intro and
 * start first, then the game and level-complete screens grouped by language and then level. Next
 * come two game-over screens and two certificates, then one slot per remaining kind in enum order.
 * index() and at() are inverses of each other, and `names` is indexed by the same slot.
 */
#include "screenid.h"

#include <array>

namespace {
// The screens' window names, in slot order.
const std::array<const char *, ScreenId::count> names = {
    "frmintro",       "frmStart",          "frmGame",
    "frmGameD2",      "frmGameD3",         "frmGameE1",
    "frmGameE2",      "frmGameE3",         "frmWin",
    "frmWinD2",       "frmWinD3",          "frmWinE1",
    "frmWinE2",       "frmWinE3",          "frmspielende",
    "frmGameOver",    "frmUrkunde",        "frmUrkundeE",
    "frmlogin",       "frmbenutzer",       "frmbenutzeranleitung",
    "frmAbout",       "frmanleitungspiel", "frmUeben",
    "frmUebersetzen", "frmWinUebersetzen", "frmWerSpielt",
};

constexpr int firstGame = 2;
// With three levels, games take slots 2 to 7 and level-complete screens 8 to 13. Game-over takes
// 14 and 15, the certificates 16 and 17, and the single screens start at 18.
constexpr int firstLevelComplete = firstGame + 2 * ScreenId::levels;
constexpr int firstGameOver = firstLevelComplete + 2 * ScreenId::levels;
constexpr int firstCertificate = firstGameOver + 2;
constexpr int firstSingle = firstCertificate + 2;

int languageIndex(Language language) {
    return language == Language::English ? 1 : 0;
}
Language languageAt(int index) {
    return index == 1 ? Language::English : Language::German;
}
} // namespace

int ScreenId::index() const {
    switch (m_kind) {
    case Intro:
        return 0;
    case Start:
        return 1;
    case Game:
        // Example: English level 2 gives 2 + 1 × 3 + 2 - 1 = 6, "frmGameE2". A level outside 1 to
        // 3 is clamped into that range.
        return firstGame + languageIndex(m_language) * levels + qBound(1, m_level, levels) - 1;
    case LevelComplete:
        return firstLevelComplete + languageIndex(m_language) * levels +
               qBound(1, m_level, levels) - 1;
    case GameOver:
        return firstGameOver + languageIndex(m_language);
    case Certificate:
        return firstCertificate + languageIndex(m_language);
    default:
        // Login is the first single kind, so Login gives slot 18 and About gives 18 + 3 = 21,
        // "frmAbout".
        return firstSingle + (m_kind - Login);
    }
}

ScreenId ScreenId::at(int index) {
    if (index < firstGame)
        return ScreenId(index == 0 ? Intro : Start);
    if (index < firstLevelComplete)
        return game(languageAt((index - firstGame) / levels), (index - firstGame) % levels + 1);
    if (index < firstGameOver)
        return levelComplete(languageAt((index - firstLevelComplete) / levels),
                             (index - firstLevelComplete) % levels + 1);
    if (index < firstCertificate)
        return gameOver(languageAt(index - firstGameOver));
    if (index < firstSingle)
        return certificate(languageAt(index - firstCertificate));
    return ScreenId(Kind(Login + index - firstSingle));
}

QString ScreenId::name() const {
    // std::array::at throws for a slot outside the table.
    return QString::fromLatin1(names.at(index()));
}

std::optional<ScreenId> ScreenId::byName(const QString &name) {
    // A linear search over all names; an unknown name gives nullopt.
    for (int i = 0; i < count; ++i) {
        if (name == QLatin1String(names[i]))
            return at(i);
    }
    return std::nullopt;
}
