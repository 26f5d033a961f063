/*
 * Counts whole seconds since start on a caller-supplied millisecond clock; times before the start
 * count as zero.
 */
#include "levelclock.h"

void LevelClock::start(qint64 nowMs) {
    m_startMs = nowMs;
    m_shown.reset();
}

int LevelClock::seconds(qint64 nowMs) const {
    return int(qMax<qint64>(0, nowMs - m_startMs) / 1000);
}

int LevelClock::msToNextSecond(qint64 nowMs) const {
    return int(1000 - qMax<qint64>(0, nowMs - m_startMs) % 1000);
}
