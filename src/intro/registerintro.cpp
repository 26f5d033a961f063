/*
 * Registers the factory that creates a new intro screen on request.
 */
#include "registerintro.h"

#include "app/screens.h"
#include "introscreen.h"

void registerIntroScreens(Screens &screens) {
    screens.registerScreen(ScreenId::Intro,
                           [](Screens &s) { return std::make_unique<IntroScreen>(s); });
}
