#pragma once

#include <QString>

// How the desktop knows the program: its id names the desktop entry, the
// icon and the AppStream data installed with it.
namespace appidentity {

inline const QString appId = QStringLiteral("io.github.tintenfunkel.Tintenfunkel");

// Names, version and desktop entry; before the application object exists,
// so that settings and data folders are found for --help and --version too.
void setNames();
// The window icon of every screen; needs the application object.
void setWindowIcon();

QString version();

} // namespace appidentity
