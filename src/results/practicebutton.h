#pragma once

#include "app/handover.h"
#include "app/screenid.h"

class Screens;
class ScreenWindow;

namespace practice {

// "Nochmal üben" ("Practise again" after an English level) in a row of its
// own below a results screen's controls, the window one row taller; only
// when the level just played left pictures answered wrongly or given up.
// It opens the practice round with them, which comes back to `back`.
void addButton(ScreenWindow &window, Screens &screens, const Round &mistakes, ScreenId back);

} // namespace practice
