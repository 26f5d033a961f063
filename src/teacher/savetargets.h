#pragma once

#include "app/language.h"

#include <QString>
#include <optional>

#include <array>

// The manager's seven save buttons and where each one saves.
struct SaveTarget {
    const char *button;               // UTF-8 objectName
    const char *caption;              // UTF-8
    const char *question;             // UTF-8
    const char *place;                // UTF-8, the folder as the teacher knows it
    QString folder;                   // library folder, "\"-separated
    std::optional<Language> language; // none for the backgrounds
    bool emptiesWord;                 // empties the word box after its question
    int left, top, width;
    int tabIndex;
};

namespace savetargets {

enum Index { DeutschL1, DeutschL2, DeutschL3, EnglischL1, EnglischL2, EnglischL3, Hintergruende };

const std::array<SaveTarget, 7> &all();

} // namespace savetargets
