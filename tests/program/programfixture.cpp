/*
 * Builds the picture library under root() with the given number of pictures per level, then
 * registers every screen.
 */
#include "programfixture.h"

#include "picturetree.h"
#include "program/allscreens.h"

ProgramFixture::ProgramFixture(int picturesPerLevel) {
    picturetree::makeLibrary(root(), picturesPerLevel);
    registerAllScreens(screens);
}
