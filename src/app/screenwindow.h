#pragma once

#include <QColor>
#include <QMainWindow>
#include <QPointer>

class QAction;
class QScreen;

// Where a window stands: on which monitor, around which centre, or full
// screen there.
struct WindowPlace {
    // Null: the primary monitor.
    QPointer<QScreen> screen;
    // Null: the middle of the monitor's free area.
    QPoint centre;
    bool fullScreen = false;
};

// The window of a loaded screen. Controls are children of client(), whose
// size is the layout's client area at the window's size factor (see
// twips::scaleOf); the background picture is drawn from its top-left corner
// at that factor over the back colour. In full screen the client lies in the
// middle, the rest of the screen in the back colour.
class ScreenWindow : public QMainWindow {
    Q_OBJECT
public:
    enum class Border { FixedSingle, FixedDialog, Sizable };

    explicit ScreenWindow(const QString &name);

    QWidget *client() const { return m_client; }
    void setClientTwips(int width, int height);
    // The client as shown: the layout's, grown to hold every control.
    QSize clientTwips() const { return m_clientTwips; }
    void setBorder(Border border);
    Border border() const { return m_border; }
    void setBackColor(const QColor &colour);
    // A picture of the program's art behind the controls.
    void setBackground(const QString &artName);

    // A game screen follows the size chosen for the game (ViewSize) and may
    // be shown full screen; the teacher's keep the desktop's size.
    void setScalable(bool scalable);
    bool isScalable() const { return m_scalable; }
    // F11 and the menu entry "Vollbild" of a game screen; null for others.
    QAction *fullScreenAction() const { return m_fullScreenAction; }
    // Where the window is to stand, set before its controls are built, so
    // that they are built at the size they are shown at.
    void setPlace(const WindowPlace &place);
    // Where it stands now; in full screen, with the centre it had before.
    WindowPlace place() const;
    // The factor of a scalable window whose layout client is `clientTwips`
    // at `place`, for what is decoded before the window exists. Reckoned
    // without a menu bar, so never below the window's own.
    static double factorAt(const WindowPlace &place, QSize clientTwips);
    // Grows the client to hold every control laid out inside it: the
    // layout's lowest controls may end below its client height.
    void holdControls();
    // Shows the window at its place, windowed or full screen.
    void showInPlace();
    // After the chosen size changed: the controls, fonts and background at
    // the new factor; a shown window keeps its centre.
    void followViewSize();

    // Used by the manager once the screen is gone: closes without asking and
    // gives back the memory of what it showed at once, as the next screen is
    // built before this window is deleted.
    void discard();

Q_SIGNALS:
    // The close box was used; the manager unloads the screen.
    void closeRequested();
    // The window became the active one again, e.g. when a window in front
    // of it closed.
    void activated();
    // F11, "Vollbild", or Escape in full screen where it means nothing else.
    void fullScreenRequested(bool on);
    // The controls were placed again at a factor `by` times the last one,
    // for what the window cannot place itself.
    void rescaled(double by);

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    QScreen *targetScreen() const;
    double wantedFactor() const;
    static double factorOn(const QScreen *monitor, bool fullScreen, QSize clientTwips, int menu);
    void applyFactor(double factor);
    void applySize();
    bool showsFullScreen() const { return m_scalable && m_place.fullScreen; }

    QWidget *m_stage;
    QWidget *m_client;
    QAction *m_fullScreenAction = nullptr;
    QSize m_layoutTwips;
    QSize m_clientTwips;
    QSize m_clientPixels;
    double m_factor = 0;
    WindowPlace m_place;
    Border m_border = Border::FixedSingle;
    bool m_scalable = false;
    bool m_discarded = false;
};
