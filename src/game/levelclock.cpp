#include "levelclock.h"

int LevelClock::seconds(qint64 nowMs) const {
    return int(qMax<qint64>(0, nowMs - m_startMs) / 1000);
}

int LevelClock::msToNextSecond(qint64 nowMs) const {
    return int(1000 - qMax<qint64>(0, nowMs - m_startMs) % 1000);
}
