/*
 * Pure functions that turn the intro screen's counters into positions, letters and reveal steps,
 * so the screen only stores counters and acts on what comes back.
 */
#include "introtimeline.h"

#include "library/picturelibrary.h"

namespace introtimeline {

QString titleLetter(int k) {
    static const QString title = QStringLiteral("tintenfunkel");
    Q_ASSERT(k >= 1 && k <= titleLength);
    return title.mid(k - 1, 1);
}

// For example, left 150 moves to −50, which is ≤ 0, so the letter wraps to 10000.
FlightMove moveFlyingLetter(int left) {
    const int moved = left - flightStep;
    if (moved <= 0)
        return {flightWrapLeft, true};
    return {moved, false};
}

// After passes 1 to 11 the next letter (passes + 1) shows, after pass 12 the flight ends, and any
// other count changes nothing.
FlightChange flightChangeAfterPass(int passes) {
    if (passes >= 1 && passes < titleLength)
        return {FlightChange::ShowLetter, passes + 1};
    if (passes == titleLength)
        return {FlightChange::EndFlight, 0};
    return {FlightChange::Keep, 0};
}

qint16 nextPass(qint16 passes) {
    // Stops at 13, the first count that changes nothing.
    return passes <= titleLength ? qint16(passes + 1) : passes;
}

qint32 nextTick(qint32 ticks) {
    return ticks <= lastRevealTick ? ticks + 1 : ticks;
}

// Tick 620 is 6200 ms, step 1; tick 630 is 6300 ms, not on a 200 ms step, so 0; tick 860 is step
// 13, the last.
int revealStepAt(qint32 ticks) {
    const qint64 t = qint64(ticks) * timer1Interval;
    const qint64 fromFirst = t - firstRevealTime;
    if (fromFirst < 0 || fromFirst % revealSpacing != 0)
        return 0;
    const qint64 step = fromFirst / revealSpacing + 1;
    return step <= revealSteps ? int(step) : 0;
}

bool isSettled(qint16 passes, qint32 ticks) {
    return passes >= titleLength && ticks >= lastRevealTick;
}

QString lettuceFramePath(int lettuceFrame) {
    // Frame 0 gives the file number "01", padded to two digits.
    return PictureLibrary::join(
        PictureLibrary::lettuceFolder,
        QStringLiteral("salatkopf %1 Kopie.jpg").arg(lettuceFrame + 1, 2, 10, QLatin1Char('0')));
}

qint16 nextLettuceFrame(qint16 lettuceFrame) {
    // After the last frame, 7, it wraps back to 0.
    return lettuceFrame >= lettuceFrames - 1 ? 0 : qint16(lettuceFrame + 1);
}

} // namespace introtimeline
