#pragma once

#include "language.h"
#include "screen.h"

// The hub: language choice, intro, sound, teacher login, About box, instructions.
class StartScreen : public Screen {
public:
    explicit StartScreen(Screens &screens);

    void cmdDeutsch_Click();
    void cmdEnglisch_Click();
    void Deutsch_Click();
    void Englisch_Click();
    void UebersetzenDE_Click();
    void UebersetzenED_Click();
    void openTranslation(Language target);
    void Intro_Click();
    // Switches the spoken words on or off, as the menu entry's tick shows.
    void Ton_Click();
    void Beenden_Click();
    void Mentor_Click();
    void Info_Click();
    void Anleitung_Click();

protected:
    void build(ScreenWindow &window) override;
};
