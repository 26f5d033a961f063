#include "practicebutton.h"

#include "app/look.h"
#include "app/playstate.h"
#include "app/screens.h"
#include "app/screenwindow.h"

#include <QPushButton>

namespace practice {

namespace {
constexpr int rowHeight = 615;
constexpr int buttonWidth = 2415;
constexpr int buttonHeight = 495;
} // namespace

void addButton(ScreenWindow &window, Screens &screens, PlayState &state, ScreenId back) {
    if (state.mistakes.pictures.isEmpty())
        return;
    const QSize clientTwips = window.clientTwips();
    window.setClientTwips(clientTwips.width(), clientTwips.height() + rowHeight);
    const QString caption = state.mistakes.language == Language::English
                                ? QStringLiteral("Practise again")
                                : QStringLiteral("Nochmal üben");
    const QRect place((clientTwips.width() - buttonWidth) / 2, clientTwips.height(), buttonWidth,
                      buttonHeight);
    look::button(window.client(), QStringLiteral("cmdueben"), caption, place,
                 [&screens, &state, back] {
                     state.round = state.mistakes;
                     state.round.returnTo = back;
                     screens.unload(ScreenId::Practice);
                     screens.open(ScreenId::Practice);
                 });
}

} // namespace practice
