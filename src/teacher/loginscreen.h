#pragma once

#include "app/screen.h"
#include "passwordplace.h"

namespace teacheraccount {
struct Verdict;
}

// The teacher login in front of the picture-library manager. It closes
// after every attempt, passed or failed; the default password must be
// changed before the manager opens.
class LoginScreen : public Screen {
public:
    explicit LoginScreen(Screens &screens);

protected:
    void build(ScreenWindow &window) override;

private:
    void onOkClicked();
    void onChecked(const teacheraccount::Verdict &verdict, const PasswordPlace::Record &record);
    void onNewEntryClicked();
    void onQuitClicked();

    PasswordPlace passwordPlace() const;
    void requireChange();
    void openManager();
};
