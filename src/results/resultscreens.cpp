/*
 * Registers a factory for every results screen: each level-complete spec from the table, the
 * translation-complete spec, and the German and English game-over and certificate screens. Each
 * factory captures its spec by reference and passes it to the screen's constructor, so every spec
 * must outlive the registration.
 */
#include "resultscreens.h"

#include "certificatescreen.h"
#include "gameoverscreen.h"
#include "levelcompletescreen.h"

#include "app/screens.h"

void registerResultScreens(Screens &screens) {
    // Called only with references to the static table entries or the static translation spec, so
    // the reference kept by the stored factory stays valid after this function returns.
    const auto levelComplete = [&screens](const LevelCompleteSpec &spec) {
        screens.registerScreen(spec.screen, [&spec](Screens &s) {
            return std::make_unique<LevelCompleteScreen>(s, spec);
        });
    };
    for (const LevelCompleteSpec &spec : levelCompleteSpecs())
        levelComplete(spec);
    levelComplete(translationCompleteSpec());
    for (ScreenId id :
         {ScreenId::gameOver(Language::German), ScreenId::gameOver(Language::English)}) {
        const GameOverSpec &spec = gameOverSpec(id);
        screens.registerScreen(
            id, [&spec](Screens &s) { return std::make_unique<GameOverScreen>(s, spec); });
    }
    for (ScreenId id :
         {ScreenId::certificate(Language::German), ScreenId::certificate(Language::English)}) {
        const CertificateSpec &spec = certificateSpec(id);
        screens.registerScreen(
            id, [&spec](Screens &s) { return std::make_unique<CertificateScreen>(s, spec); });
    }
}
