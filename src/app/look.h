#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <QPushButton>
#include <QRect>
#include <functional>

class QAbstractButton;
class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QTimer;
class QWidget;

// The shared look: bundled fonts, the light-yellow buttons, grey labels.
namespace look {

inline const QString comicSans = QStringLiteral("Comic Sans MS");
inline const QString calibri = QStringLiteral("Calibri");

// Installs the program style, registers the bundled fonts and maps the
// layout's font names onto them.
void install();

QFont font(double pointSize, bool bold = true, const QString &family = comicSans);
// Gives a control a font of the layout, shown at its window's size factor.
void setFont(QWidget *w, const QFont &layoutFont);
// The fonts set with setFont() under `root` again, after the window's
// factor changed.
void scaleFonts(QWidget *root);

QColor buttonBack();    // RGB 255, 255, 192
QColor labelText();     // RGB 64, 64, 64
QColor paleTurquoise(); // RGB 179, 228, 232
QColor gameTurquoise(); // RGB 191, 239, 241, the game screen's background picture

void styleButton(QAbstractButton *button, double pointSize = 8.25);
// Transparent text in the layout's grey, for a label or a widget that draws
// its own text.
void styleText(QWidget *widget, double pointSize, QColor colour = labelText());
// Transparent label in the layout's grey.
void styleLabel(QLabel *label, double pointSize,
                Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop,
                QColor colour = labelText());

// A light-yellow button at its place (twips) that runs `onClick`, if given. Button
// types with the constructor of QPushButton(text, parent) fit.
void setUpButton(QPushButton *button, const QString &name, const QRect &twipsRect,
                 std::function<void()> onClick, double pointSize);
template <class Button = QPushButton>
Button *button(QWidget *parent, const QString &name, const QString &caption, const QRect &twipsRect,
               std::function<void()> onClick, double pointSize = 8.25) {
    auto *b = new Button(caption, parent);
    setUpButton(b, name, twipsRect, std::move(onClick), pointSize);
    return b;
}

// A menu of a window's menu bar; the menu and its title entry carry `name`.
QMenu *menu(QMenuBar *bar, const QString &name, const QString &caption);
// An entry that runs `onTriggered`, if given, and a named separator line.
QAction *menuEntry(QMenu *menu, const QString &name, const QString &caption,
                   std::function<void()> onTriggered);
void menuSeparator(QMenu *menu, const QString &name);

// A stopped timer that runs `onTimeout`, if given.
QTimer *timer(QObject *parent, const QString &name, int intervalMs,
              std::function<void()> onTimeout);

} // namespace look
