#pragma once

#include "app/screen.h"
#include "introtimeline.h"
#include "library/picture.h"

#include <array>

class ImageBox;
class QPushButton;
class QTimer;

// The title animation: the letters of the title fly across to the lettuce
// head, then the title is revealed letter by letter.
class IntroScreen : public Screen {
public:
    explicit IntroScreen(Screens &screens);

    qint16 passes() const { return m_passes; }
    qint32 ticks() const { return m_ticks; }
    qint16 lettuceFrame() const { return m_lettuceFrame; }

protected:
    void build(ScreenWindow &window) override;
    void onLoad() override;
    void discardControls() override;

private:
    // Timer1: the flying letters and the reveal. Timer2: the lettuce head.
    void onFlightTick();
    void onLettuceTick();
    void leaveToStart();
    void reveal(int step);
    void showFlyingLetter(int letter);
    Picture lettucePicture(int frame);

    qint16 m_passes = 0;
    qint32 m_ticks = 0;
    qint16 m_lettuceFrame = 0;

    // Frames are read once per showing; a frame that cannot be read stays
    // null and the head keeps the picture it shows.
    std::array<Picture, introtimeline::lettuceFrames> m_frames;
    std::array<bool, introtimeline::lettuceFrames> m_frameRead{};

    ImageBox *m_flying = nullptr;
    ImageBox *m_lettuce = nullptr;
    std::array<ImageBox *, introtimeline::revealSteps> m_reveal{};
    QPushButton *m_continue = nullptr;
    QPushButton *m_skip = nullptr;
    QTimer *m_timer1 = nullptr;
    QTimer *m_timer2 = nullptr;
};
