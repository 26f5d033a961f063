#pragma once

// Qt's own texts (the buttons of message boxes, the print and file dialogs)
// in German whatever the desktop's language: the program is German.
namespace qttranslations {

// Installs Qt's German translations from Qt's translations folder into the
// running application. False when they are not installed (Debian package
// qt6-translations-l10n); Qt's texts then stay English.
bool installGerman();

} // namespace qttranslations
