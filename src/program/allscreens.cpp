/*
 * Registers the start and who-plays screens, each by a factory that builds a new one for the given
 * Screens, then lets each area's register function add its own screens.
 */
#include "allscreens.h"

#include "game/gamescreens.h"
#include "info/registerinfo.h"
#include "intro/registerintro.h"
#include "results/resultscreens.h"
#include "teacher/teacherscreens.h"

#include "app/screens.h"
#include "startscreen.h"
#include "whoplaysscreen.h"

void registerAllScreens(Screens &screens) {
    screens.registerScreen(ScreenId::Start,
                           [](Screens &s) { return std::make_unique<StartScreen>(s); });
    screens.registerScreen(ScreenId::WhoPlays,
                           [](Screens &s) { return std::make_unique<WhoPlaysScreen>(s); });
    registerIntroScreens(screens);
    registerInfoScreens(screens);
    registerResultScreens(screens);
    registerGameScreens(screens);
    registerTeacherScreens(screens);
}
