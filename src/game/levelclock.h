#pragma once

#include <QtGlobal>

// A level's whole seconds, counted on the monotonic clock: what was really
// played, whatever the time of day or the system clock does meanwhile.
class LevelClock {
public:
    void start(qint64 nowMs) { m_startMs = nowMs; }
    int seconds(qint64 nowMs) const;
    // How long until the shown second changes (1 to 1000 ms).
    int msToNextSecond(qint64 nowMs) const;

private:
    qint64 m_startMs = 0;
};
