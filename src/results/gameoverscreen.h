#pragma once

#include "gameoverlayout.h"

#include "app/screen.h"

// Shown when the last life is gone: back to the start screen, or end.
class GameOverScreen : public Screen {
public:
    GameOverScreen(Screens &screens, const GameOverSpec &spec);

protected:
    void build(ScreenWindow &window) override;

private:
    // Ends the program: the start screen goes, then this screen.
    void onEndClicked();

    const GameOverSpec &m_spec;
};
