#pragma once

#include <QColor>
#include <QMainWindow>

class QMenuBar;

// The window of a loaded screen. Controls are children of client(), whose
// size is the layout's client area; the background picture is drawn unscaled
// from its top-left corner over the back colour.
class ScreenWindow : public QMainWindow {
    Q_OBJECT
public:
    enum class Border { FixedSingle, FixedDialog, Sizable };

    explicit ScreenWindow(const QString &name);

    QWidget *client() const { return m_client; }
    void setClientTwips(int width, int height);
    QSize clientTwips() const { return m_clientTwips; }
    void setBorder(Border border);
    Border border() const { return m_border; }
    void setBackColor(const QColor &colour);
    // A picture of the program's art behind the controls.
    void setBackground(const QString &artName);
    void centreOnScreen();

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

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    void applySize();

    QWidget *m_client;
    QSize m_clientTwips;
    QSize m_clientPixels;
    Border m_border = Border::FixedSingle;
    bool m_discarded = false;
};
