#pragma once

#include "screen.h"

// The hub: language choice, intro, sound, teacher login, About box, instructions.
class StartScreen : public Screen {
public:
    explicit StartScreen(Screens &screens);

protected:
    void build(ScreenWindow &window) override;

private:
    // Switches the spoken words on or off, as the menu entry's tick shows.
    void onSoundToggled();
};
