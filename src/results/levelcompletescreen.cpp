#include "levelcompletescreen.h"

#include "app/duration.h"
#include "app/imagebox.h"
#include "app/look.h"
#include "app/playstate.h"
#include "app/screens.h"
#include "practicebutton.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

LevelCompleteScreen::LevelCompleteScreen(Screens &screens, const LevelCompleteSpec &spec)
    : Screen(screens, spec.screen)
    , m_spec(spec) {}

void LevelCompleteScreen::build(ScreenWindow &window) {
    window.setWindowTitle(QString::fromUtf8(m_spec.title));
    window.setBorder(ScreenWindow::Border::FixedSingle);
    window.setClientTwips(levelCompleteClientWidth, levelCompleteClientHeight);
    window.setBackColor(look::paleTurquoise());
    window.setBackground(QStringLiteral("bg_pale.png"));
    controls::build(window.client(), levelCompleteLayout(m_spec));
    practice::addButton(window, screens(), playState(), id());

    auto *button = window.client()->findChild<QPushButton *>(QStringLiteral("cmdweiter"));
    QObject::connect(button, &QPushButton::clicked, button, [this] { onContinueClicked(); });
    if (m_spec.nameEntry) {
        auto *box =
            window.client()->findChild<QLineEdit *>(QString::fromUtf8(m_spec.nameEntry->box));
        QWidget::setTabOrder(button, box);
    }
    button->setFocus();
}

void LevelCompleteScreen::formLoad() {
    const double levelZeit = playState().levelZeit;
    control<QLabel>(QStringLiteral("gebrauchteZeit"))->setText(formatDuration(levelZeit));
    playState().*m_spec.field = levelZeit;

    control<ImageBox>(QStringLiteral("imgbg"))->setPicture(playState().levelBackground);
}

void LevelCompleteScreen::onContinueClicked() {
    if (m_spec.nameEntry) {
        // The name goes as typed, even empty. A certificate still open from
        // an earlier run is built anew, with this run's name and times.
        playState().childName =
            control<QLineEdit>(QString::fromUtf8(m_spec.nameEntry->box))->text();
        screens().unload(m_spec.next);
    }
    unloadSelf();
    screens().unload(m_spec.game);
    screens().open(m_spec.next);
}
