#pragma once

#include "app/screenid.h"

class Screens;
class ScreenWindow;
struct PlayState;

namespace practice {

// "Nochmal üben" ("Practise again" after an English level) in a row of its
// own below a results screen's controls, the window one row taller; only
// when the level just played left pictures answered wrongly or given up.
// It opens the practice round, which comes back to `back`.
void addButton(ScreenWindow &window, Screens &screens, PlayState &state, ScreenId back);

} // namespace practice
