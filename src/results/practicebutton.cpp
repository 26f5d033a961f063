/*
 * Adds the practice button to a results window. It does nothing when the round holds no pictures.
 * Otherwise it makes the client one 615-high row taller and centres a 2415 by 495 button in that
 * row. The button's handler unloads any open practice screen and opens a new one with a copy of
 * the mistakes, whose returnTo is the calling screen.
 */
#include "practicebutton.h"

#include "app/look.h"
#include "app/screens.h"
#include "app/screenwindow.h"

#include <QPushButton>

namespace practice {

namespace {
constexpr int rowHeight = 615;
constexpr int buttonWidth = 2415;
constexpr int buttonHeight = 495;
} // namespace

void addButton(ScreenWindow &window, Screens &screens, const Round &mistakes, ScreenId back) {
    if (mistakes.pictures.isEmpty())
        return;
    const QSize clientTwips = window.clientTwips();
    window.setClientTwips(clientTwips.width(), clientTwips.height() + rowHeight);
    const QString caption = mistakes.language == Language::English
                                ? QStringLiteral("Practise again")
                                : QStringLiteral("Nochmal üben");
    // Example: client width 9780 gives x = (9780 − 2415) / 2 = 3682; y is the old client height,
    // which is the top of the new row.
    const QRect place((clientTwips.width() - buttonWidth) / 2, clientTwips.height(), buttonWidth,
                      buttonHeight);
    Round round = mistakes;
    round.returnTo = back;
    // The lambda holds its own copy of the Round, so the caller's mistakes may go away; screens is
    // captured by reference.
    look::button(window.client(), QStringLiteral("cmdueben"), caption, place, [&screens, round] {
        screens.unload(ScreenId::Practice);
        screens.open(ScreenId::Practice, round);
    });
}

} // namespace practice
