#pragma once

#include "levelcompletelayout.h"

#include "app/handover.h"
#include "app/screen.h"

// One level-complete screen: shows the time of the level just finished and
// leads on to the next level or, after level 3, to the certificate with the
// typed name. After a translation round it leads back to the start.
class LevelCompleteScreen : public Screen {
public:
    LevelCompleteScreen(Screens &screens, const LevelCompleteSpec &spec);

protected:
    void build(ScreenWindow &window) override;
    void onLoad() override;

private:
    void onContinueClicked();
    // The next level's game screen, the certificate, or the start screen.
    ScreenId next() const;

    const LevelCompleteSpec &m_spec;
};
