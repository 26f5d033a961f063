/*
 * Forwards a screen's own requests to its manager: showing itself, unloading by its id, and
 * reaching the shared services and library.
 */
#include "screen.h"

#include "screens.h"

Screen::Screen(Screens &screens, ScreenId id)
    : m_screens(screens)
    , m_id(id) {}

Screen::~Screen() = default;

void Screen::unloadSelf() {
    m_screens.unload(m_id);
}

Services &Screen::services() const {
    return m_screens.services();
}
PictureLibrary &Screen::library() const {
    return m_screens.library();
}

void Screen::open() {
    m_screens.show(m_id);
}
