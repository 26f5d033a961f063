/*
 * Shows the screen for one LevelCompleteSpec. build lays out the controls and the practice button.
 * onLoad fills in the time, the banner picture and, for level 3, the player's name from the handed
 * LevelResult. The continue button records the level time in the run, unloads this screen and the
 * screen that was played, then opens next() with the updated Run. next() decides from the spec's
 * id alone.
 */
#include "levelcompletescreen.h"

#include "app/imagebox.h"
#include "app/look.h"
#include "app/screens.h"
#include "classroom/duration.h"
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
    practice::addButton(window, screens(), handedValue<LevelResult>().mistakes, id());

    auto *button = window.client()->findChild<QPushButton *>(QStringLiteral("cmdweiter"));
    QObject::connect(button, &QPushButton::clicked, button, [this] { onContinueClicked(); });
    if (m_spec.nameEntry) {
        auto *box =
            window.client()->findChild<QLineEdit *>(QString::fromUtf8(m_spec.nameEntry->box));
        // Tab goes from the continue button to the name box, though the button still gets the
        // first focus.
        QWidget::setTabOrder(button, box);
    }
    button->setFocus();
}

void LevelCompleteScreen::onLoad() {
    // How the level ended.
    const LevelResult result = handedValue<LevelResult>();
    control<QLabel>(QStringLiteral("gebrauchteZeit"))->setText(formatDuration(result.time));
    control<ImageBox>(QStringLiteral("imgbg"))->setPicture(result.background);
    // The child chosen at the start, still to be changed.
    if (m_spec.nameEntry)
        control<QLineEdit>(QString::fromUtf8(m_spec.nameEntry->box))
            ->setText(result.run.player.name);
}

// Example: German level 2 gives game(German, 3); a level equal to ScreenId::levels gives that
// language's certificate; the translation-complete id gives Start.
ScreenId LevelCompleteScreen::next() const {
    const ScreenId self = m_spec.screen;
    if (self.kind() != ScreenId::LevelComplete)
        return ScreenId::Start;
    if (self.level() == ScreenId::levels)
        return ScreenId::certificate(self.language());
    return ScreenId::game(self.language(), self.level() + 1);
}

void LevelCompleteScreen::onContinueClicked() {
    const ScreenId self = m_spec.screen;
    const LevelResult result = handedValue<LevelResult>();
    Run run = result.run;
    // Only level screens store a time in the run; a translation round's time is shown but not
    // kept.
    if (self.kind() == ScreenId::LevelComplete)
        run.times.setLevel(self.language(), self.level(), result.time);
    if (m_spec.nameEntry) {
        // The name goes as typed, even empty. A certificate still open from
        // an earlier run is built anew, with this run's name and times.
        run.childName = control<QLineEdit>(QString::fromUtf8(m_spec.nameEntry->box))->text();
        screens().unload(next());
    }
    unloadSelf();
    // The screen the result came from: this language and level's game screen, or the translation
    // screen.
    screens().unload(self.kind() == ScreenId::LevelComplete
                         ? ScreenId::game(self.language(), self.level())
                         : ScreenId(ScreenId::Translation));
    // The opened screen receives the run with the recorded time and, after level 3, the typed
    // name.
    screens().open(next(), run);
}
