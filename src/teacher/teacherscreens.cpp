/*
 * Registers the teacher's three screens as factories that build each screen on demand: login,
 * manager, and a document screen for the manager instructions.
 */
#include "teacherscreens.h"

#include "app/documentscreen.h"
#include "app/screens.h"
#include "loginscreen.h"
#include "managerinstructions.h"
#include "managerscreen.h"

void registerTeacherScreens(Screens &screens) {
    screens.registerScreen(ScreenId::Login,
                           [](Screens &s) { return std::make_unique<LoginScreen>(s); });
    screens.registerScreen(ScreenId::Manager,
                           [](Screens &s) { return std::make_unique<ManagerScreen>(s); });
    screens.registerScreen(ScreenId::ManagerInstructions, [](Screens &s) {
        // The layout's title, sizes, widget name and document builder are passed as they stand;
        // makeDocument is handed over uncalled.
        return std::make_unique<DocumentScreen>(
            s, ScreenId::ManagerInstructions,
            DocumentScreen::Layout{QStringLiteral("Anleitung zum Erweitern der Bilder"),
                                   QSize(8190, 6600), QStringLiteral("rtfanleitung"),
                                   QSize(8175, 6615), managerinstructions::makeDocument});
    });
}
