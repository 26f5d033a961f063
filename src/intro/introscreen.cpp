#include "introscreen.h"

#include "app/art.h"
#include "app/imagebox.h"
#include "app/look.h"
#include "app/screens.h"
#include "app/twips.h"
#include "library/drawnletter.h"
#include "library/letterpictures.h"
#include "library/picturelibrary.h"

#include <QPushButton>
#include <QTimer>

using namespace introtimeline;

namespace {
struct RevealSpec {
    const char *name;
    int letter; // title letter, 0 for the decorative shape
    int left, top;
};

// In reveal order: step s shows revealOrder[s - 1].
const RevealSpec revealOrder[revealSteps] = {
    {"Image1", 1, 1200, 240},   {"Image6", 2, 2400, 840},   {"Image5", 3, 3840, 240},
    {"Image10", 4, 4920, 1200}, {"Image11", 5, 5880, 480},  {"Image12", 6, 7080, 1080},
    {"Image2", 7, 8040, 600},   {"Image13", 0, 5040, 2520}, {"Image3", 8, 2520, 5040},
    {"Image9", 9, 3840, 4560},  {"Image8", 10, 5160, 4560}, {"Image7", 11, 6360, 4800},
    {"Image4", 12, 7320, 4320},
};

const QString decoArt = QStringLiteral("deco.png");
const QRect lettuceTwips(120, 1920, 3045, 2970);

ImageBox *naturalImage(QWidget *parent, const QString &name, int left, int top, Picture picture,
                       PictureMaker maker) {
    auto *image = new ImageBox(parent, name);
    twips::place(image, left, top, 0, 0);
    image->setStretch(false);
    image->setPicture(std::move(picture), std::move(maker));
    return image;
}
} // namespace

IntroScreen::IntroScreen(Screens &screens)
    : Screen(screens, ScreenId::Intro) {}

void IntroScreen::build(ScreenWindow &window) {
    window.setWindowTitle(QStringLiteral("Intro"));
    window.setBorder(ScreenWindow::Border::FixedDialog);
    window.setClientTwips(10560, 7185);
    window.setBackground(QStringLiteral("bg_intro.jpg"));
    QWidget *client = window.client();

    // The art thread decodes what the first frame shows, the background and
    // the lettuce head, while the window is built; then the title's
    // pictures, needed only as the title is revealed.
    QFuture<Picture> head = art::decodeAhead(
        QStringLiteral("lettuce_right.jpg"),
        twips::toPixels(lettuceTwips, twips::scaleOf(&window)).size() * window.devicePixelRatioF());
    art::prefetch(decoArt);

    m_continue =
        look::button(client, QStringLiteral("cmdweiter"), QStringLiteral("Weiter zum Spiel"),
                     QRect(4320, 6240, 2055, 615), [this] { leaveToStart(); });
    m_skip = look::button(client, QStringLiteral("cmdIntro"), QStringLiteral("Intro überspringen"),
                          QRect(8760, 6720, 1695, 375), [this] { leaveToStart(); });
    QWidget::setTabOrder(m_continue, m_skip);

    // Hidden until their step: each gets its picture, decoded ahead on the
    // art thread, only when it shows.
    for (int s = 0; s < revealSteps; ++s) {
        const RevealSpec &spec = revealOrder[s];
        const QString name = QString::fromLatin1(spec.name);
        if (spec.letter == 0) {
            m_reveal[s] = new ImageBox(client, name);
            twips::place(m_reveal[s], spec.left, spec.top, 1455, 1365);
        } else {
            m_reveal[s] = naturalImage(client, name, spec.left, spec.top, nullptr, {});
        }
    }

    m_lettuce = new ImageBox(client, QStringLiteral("Image14"));
    twips::place(m_lettuce, lettuceTwips);
    m_lettuce->setPicture(std::move(head));

    // Created last, so the letter flies in front of the lettuce head.
    m_flying = naturalImage(client, QStringLiteral("imgbuchstaben"), flightStartLeft, 2880,
                            art::letter(titleLetter(1)), drawnLetterMaker(titleLetter(1)));

    m_timer1 =
        look::timer(&window, QStringLiteral("Timer1"), timer1Interval, [this] { onFlightTick(); });
    m_timer2 =
        look::timer(&window, QStringLiteral("Timer2"), timer2Interval, [this] { onLettuceTick(); });
    for (QTimer *t : {m_timer1, m_timer2}) {
        t->setTimerType(Qt::PreciseTimer);
        t->start();
    }
}

void IntroScreen::onLoad() {
    m_continue->hide();
    m_passes = 0;
    m_ticks = 0;
    m_lettuceFrame = 0;
    for (ImageBox *image : m_reveal)
        image->hide();
    m_frames = {};
    m_frameRead = {};
}

void IntroScreen::discardControls() {
    m_flying = nullptr;
    m_lettuce = nullptr;
    m_reveal = {};
    m_continue = nullptr;
    m_skip = nullptr;
    m_timer1 = nullptr;
    m_timer2 = nullptr;
}

void IntroScreen::onFlightTick() {
    if (!isLoaded())
        return;
    const FlightMove move = moveFlyingLetter(twips::left(m_flying));
    twips::setLeft(m_flying, move.left);
    if (move.wrapped) {
        m_passes = nextPass(m_passes);
        // The picture only changes with the pass, so it is read once per pass.
        const FlightChange change = flightChangeAfterPass(m_passes);
        if (change.kind == FlightChange::ShowLetter) {
            showFlyingLetter(change.letter);
        } else if (change.kind == FlightChange::EndFlight) {
            m_timer2->stop();
            m_flying->hide();
        }
    }

    m_ticks = nextTick(m_ticks);
    if (const int step = revealStepAt(m_ticks))
        reveal(step);

    if (!m_reveal[revealSteps - 1]->isHidden()) {
        m_skip->hide();
        m_continue->show();
    }
    // A still picture needs no 100 wake-ups a second.
    if (isSettled(m_passes, m_ticks))
        m_timer1->stop();
}

void IntroScreen::reveal(int step) {
    const RevealSpec &spec = revealOrder[step - 1];
    ImageBox *image = m_reveal[step - 1];
    if (spec.letter == 0)
        image->setPicture(art::picture(decoArt), art::maker(decoArt));
    else
        image->setPicture(art::letter(titleLetter(spec.letter)),
                          drawnLetterMaker(titleLetter(spec.letter)));
    image->show();
}

void IntroScreen::showFlyingLetter(int letter) {
    // A letter file that is missing or unreadable leaves the previous letter.
    ReadLetter read =
        readLetterPicture(library(), titleLetter(letter), QSize(), m_flying->devicePixelRatioF());
    if (read.picture)
        m_flying->setPicture(std::move(read.picture), std::move(read.maker));
}

void IntroScreen::onLettuceTick() {
    if (!isLoaded())
        return;
    if (Picture frame = lettucePicture(m_lettuceFrame))
        m_lettuce->setPicture(std::move(frame));
    m_lettuceFrame = nextLettuceFrame(m_lettuceFrame);
}

Picture IntroScreen::lettucePicture(int frame) {
    if (!m_frameRead[frame]) {
        m_frameRead[frame] = true;
        // Scaled once to the head's size: a frame change is then only a copy,
        // not a smooth rescale 15 times a second.
        const QSize size = m_lettuce->size() * m_lettuce->devicePixelRatioF();
        if (const Picture read = library().load(lettuceFramePath(frame), size))
            m_frames[frame] =
                makePicture(read->scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    return m_frames[frame];
}

void IntroScreen::leaveToStart() {
    // Releasing destroys this instance: only the manager is used afterwards.
    Screens &manager = screens();
    manager.unload(ScreenId::Intro);
    manager.release(ScreenId::Intro);
    manager.open(ScreenId::Start);
}
