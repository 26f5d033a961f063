/*
 * Holds the seven save targets in one static table, built on the first call and shared afterwards.
 * The entries follow the order of savetargets::Index, so all()[EnglischL1] is the English level 1
 * target.
 */
#include "savetargets.h"

#include "library/picturelibrary.h"

namespace savetargets {

const std::array<SaveTarget, 7> &all() {
    // Only the background target has no language, and it takes PictureLibrary's background folder
    // instead of a literal path.
    static const std::array<SaveTarget, 7> targets = {{
        {"cmdspeichernd1", "Deutsch L1",
         "Möchten Sie das Bild im Ordner Deutsch Level 1 speichern?", "Deutsch L1",
         QStringLiteral("Pics\\BilderD\\Level1"), Language::German, false, 3600, 4800, 1215, 4},
        {"cmdspeichernd2", "Deutsch L2",
         "Möchten Sie das Bild im Ordner Deutsch Level 2 speichern?", "Deutsch L2",
         QStringLiteral("Pics\\BilderD\\Level2"), Language::German, false, 5160, 4800, 1215, 7},
        {"cmdspeichernd3", "Deutsch L3",
         "Möchten Sie das Bild im Ordner Deutsch Level 3 speichern?", "Deutsch L3",
         QStringLiteral("Pics\\BilderD\\Level3"), Language::German, false, 6720, 4800, 1215, 8},
        // Only this one empties the word box, whatever the answer.
        {"cmdspeicherne1", "Englisch L1",
         "Möchten Sie das Bild im Ordner Englisch Level 1 speichern?", "Englisch L1",
         QStringLiteral("Pics\\BilderE\\Level1"), Language::English, true, 3600, 5640, 1215, 9},
        {"cmdspeicherne2", "Englisch L2",
         "Möchten Sie das Bild im Ordner Englisch Level 2 speichern?", "Englisch L2",
         QStringLiteral("Pics\\BilderE\\Level2"), Language::English, false, 5160, 5640, 1215, 10},
        {"cmdspeicherne3", "Englisch L3",
         "Möchten Sie das Bild im Ordner Englisch Level 3 speichern?", "Englisch L3",
         QStringLiteral("Pics\\BilderE\\Level3"), Language::English, false, 6720, 5640, 1215, 11},
        {"cmdhintergründe", "In Hintergründe speichern",
         "Möchten Sie das Bild im Ordner Hintergrundbilder speichern?", "Hintergrundbilder",
         PictureLibrary::backgroundFolder, std::nullopt, false, 3600, 6480, 4335, 13},
    }};
    // A function-local static is initialized once, thread-safely since C++11, and every call
    // returns that same array.
    return targets;
}

} // namespace savetargets
