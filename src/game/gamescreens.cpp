/*
 * Registers one GameScreen factory under the screen id of every level row and every round row.
 * Each factory holds its spec by reference and passes it to the screen it makes.
 */
#include "gamescreens.h"

#include "app/screens.h"
#include "gamescreen.h"
#include "levelspec.h"

void registerGameScreens(Screens &screens) {
    const auto add = [&screens](const LevelSpec &spec) {
        screens.registerScreen(
            spec.screen, [&spec](Screens &s) { return std::make_unique<GameScreen>(s, spec); });
    };
    for (const LevelSpec &spec : levelSpecs())
        add(spec);
    for (const LevelSpec &spec : roundSpecs())
        add(spec);
}
