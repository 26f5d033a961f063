#pragma once

#include <QSize>
#include <QString>

class QSettings;

// The size the game's screens are shown at, as chosen in "Ansicht → Größe":
// a percentage of the layout's own size, or as large as the screen allows.
// One value for the whole program, kept in the settings as "scale".
struct ViewSize {
    int percent = 100;
    bool fit = false;

    static constexpr int choices[] = {100, 125, 150, 200};

    // "125" or "fit"; anything else is the layout's own size.
    static ViewSize fromSetting(const QString &text);
    QString setting() const;

    static ViewSize read(const QSettings &settings);
    void write(QSettings &settings) const;

    // The size every game screen follows; set once at start and by the menu.
    static ViewSize current();
    static void setCurrent(ViewSize size);

    friend bool operator==(ViewSize a, ViewSize b) {
        return a.fit == b.fit && (a.fit || a.percent == b.percent);
    }
    friend bool operator!=(ViewSize a, ViewSize b) { return !(a == b); }
};

namespace viewsize {

// The factor for a window whose client has `client` pixels at the layout's
// own size, with `frame` pixels around it (border, title bar, menu bar), on
// a monitor whose free area is `available`. A percentage that does not fit
// gives the largest factor that does, but never less than the layout's own
// size; "fit" may also shrink a layout larger than a small screen.
double windowFactor(ViewSize size, QSize client, QSize frame, QSize available);
// In full screen: the layout as large as the screen allows, below the menu bar.
double fullScreenFactor(QSize client, int menuHeight, QSize screen);

} // namespace viewsize
