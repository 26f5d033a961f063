/*
 * Builds the game-over window from a GameOverSpec and wires its buttons. The spec supplies the
 * caption, border, client size and controls, and a practice button for the lost level's mistakes
 * is then added below them. The "cmdanfang" button only closes this screen, while "cmdende"
 * unloads the start screen before closing this one. Focus and the tab order between the two
 * buttons named by the spec are set last, once every control exists.
 */
#include "gameoverscreen.h"

#include "app/look.h"
#include "app/screens.h"
#include "practicebutton.h"

#include <QPushButton>

GameOverScreen::GameOverScreen(Screens &screens, const GameOverSpec &spec)
    : Screen(screens, spec.screen)
    , m_spec(spec) {}

void GameOverScreen::build(ScreenWindow &window) {
    window.setWindowTitle(QString::fromUtf8(m_spec.caption));
    window.setBorder(m_spec.border);
    // The client size must be set before practice::addButton, which reads it, grows it by one row
    // and puts its button at the old bottom edge.
    window.setClientTwips(m_spec.client.width(), m_spec.client.height());
    window.setBackColor(look::paleTurquoise());
    window.setBackground(QStringLiteral("bg_pale.png"));
    controls::build(window.client(), m_spec.controls);
    // The lost level's mistakes, to practise.
    practice::addButton(window, screens(), handedValue<LevelResult>().mistakes, id());

    const auto button = [&](const char *name) {
        return window.client()->findChild<QPushButton *>(QString::fromLatin1(name));
    };
    QPushButton *back = button("cmdanfang");
    QPushButton *end = button("cmdende");
    QObject::connect(back, &QPushButton::clicked, back, [this] { unloadSelf(); });
    QObject::connect(end, &QPushButton::clicked, end, [this] { onEndClicked(); });
    // Both names come from the spec; the first one named gets the focus, and Tab goes from it to
    // the second.
    QPushButton *first = button(m_spec.firstInTabOrder);
    QWidget::setTabOrder(first, button(m_spec.secondInTabOrder));
    first->setFocus();
}

void GameOverScreen::onEndClicked() {
    screens().unload(ScreenId::Start);
    unloadSelf();
}
