#pragma once

#include "app/screen.h"

// The teacher login in front of the picture-library manager. It closes
// after every attempt, passed or failed.
class LoginScreen : public Screen {
public:
    explicit LoginScreen(Screens &screens);

protected:
    void build(ScreenWindow &window) override;

private:
    void onOkClicked();
    void onNewEntryClicked();
    void onQuitClicked();
};
