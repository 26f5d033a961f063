/*
 * Registers factories for the About and instructions screens; the manager calls one whenever it
 * needs a new instance of that screen.
 */
#include "registerinfo.h"

#include "aboutscreen.h"
#include "app/documentscreen.h"
#include "app/screens.h"
#include "gameinstructions.h"

void registerInfoScreens(Screens &screens) {
    screens.registerScreen(ScreenId::About,
                           [](Screens &s) { return std::make_unique<AboutScreen>(s); });
    screens.registerScreen(ScreenId::GameInstructions, [](Screens &s) {
        // The instructions use the generic document screen, configured with a title, sizes, a name
        // and the document builder.
        return std::make_unique<DocumentScreen>(
            s, ScreenId::GameInstructions,
            DocumentScreen::Layout{QStringLiteral("Anleitung für das Spiel"), QSize(7425, 5595),
                                   QStringLiteral("rtfanleitung2"), QSize(7455, 5655),
                                   gameinstructions::makeDocument});
    });
}
