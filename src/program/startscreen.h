#pragma once

#include "app/handover.h"
#include "app/language.h"
#include "app/screen.h"
#include "app/viewsize.h"
#include "classroom/wordboxes.h"

class QPushButton;

// The hub: language choice, intro, sound, teacher login, About box, instructions.
class StartScreen : public Screen {
public:
    explicit StartScreen(Screens &screens);

    // Where a class list names the children, "Wer spielt?" comes first.
    void open() override;
    // Starts decoding the start screen's pictures on the art thread, for
    // the size it will open at, while the intro plays; nothing once it is
    // open.
    static void prefetchArt(const Screens &screens);

protected:
    void build(ScreenWindow &window) override;
    void discardControls() override;
    void onLoad() override;

private:
    // "Wer spielt?" again; this screen opens anew for the child chosen there.
    void onOtherChild();
    // Level 1 of a language, the first of a new run.
    void startRun(Language language);
    // A translation round into `target` from the words' pairs.
    void openTranslation(Language target);
    // Switches the spoken words on or off, as the menu entry's tick shows.
    void onSoundToggled();
    // "Ansicht": the size of the game's screens, full screen.
    void buildViewMenu(ScreenWindow &window);
    void onViewSizeChosen(ViewSize size);
    // Reads the class's results off the window thread; a named child with
    // enough hard words then sees "Meine schweren Wörter".
    void lookForHardWords();
    void offerHardWords(const HardWordsOffer &offer);
    void openHardWords();

    QPushButton *m_hardWordsButton = nullptr;
    bool m_lookingForHardWords = false;
    HardWordsOffer m_offer;
    // Starts speech in the background for both languages.
    void prepareSpeech();
};
