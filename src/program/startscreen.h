#pragma once

#include "app/handover.h"
#include "app/language.h"
#include "app/screen.h"

// The hub: language choice, intro, sound, teacher login, About box, instructions.
class StartScreen : public Screen {
public:
    explicit StartScreen(Screens &screens);

    // Where a class list names the children, "Wer spielt?" comes first.
    void open() override;

protected:
    void build(ScreenWindow &window) override;
    void onLoad() override;

private:
    bool hasClassList() const;
    // "Wer spielt?" again; this screen opens anew for the child chosen there.
    void onOtherChild();
    // Level 1 of a language, the first of a new run.
    void startRun(Language language);
    // A translation round into `target` from the words' pairs.
    void openTranslation(Language target);
    // Switches the spoken words on or off, as the menu entry's tick shows.
    void onSoundToggled();
    // Starts speech in the background for both languages.
    void prepareSpeech();
};
