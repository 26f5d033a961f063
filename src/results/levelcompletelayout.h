#pragma once

#include "controltable.h"

#include "app/screenid.h"

#include <vector>

// The name entry of a level-3 screen and the certificate label it fills.
struct NameEntrySpec {
    const char *box;
    QPoint boxAt;
    int boxTabIndex;
    const char *prompt;
    QPoint promptAt;
    const char *promptText;
    const char *hint;
    QPoint hintAt;
    const char *hintText;
};

// What sets one level-complete screen apart from the others.
struct LevelCompleteSpec {
    ScreenId screen;
    const char *title; // window caption and the heading above the time
    const char *timeText;
    const char *buttonText;
    double buttonPointSize;
    const char *buttonFamily; // nullptr: Comic Sans MS
    QPoint bannerAt;
    QPoint titleAt;
    QPoint timeTextAt;
    int timeTextWidth;
    QPoint timeAt;
    int timeWidth;
    QPoint buttonAt;
    int buttonWidth;
    const NameEntrySpec *nameEntry; // level 3 only
};

constexpr int levelCompleteClientWidth = 9780;
constexpr int levelCompleteClientHeight = 7980;

const std::vector<LevelCompleteSpec> &levelCompleteSpecs();
// After a translation round: its time, then back to the start; no certificate.
const LevelCompleteSpec &translationCompleteSpec();
const LevelCompleteSpec &levelCompleteSpec(ScreenId screen);
// The screen's controls in stacking order.
std::vector<ControlSpec> levelCompleteLayout(const LevelCompleteSpec &spec);
